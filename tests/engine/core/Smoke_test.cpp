/*
 * Checks that an engine with one scene can run a frame.
 */
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
TEST(Smoke, Frame) { engine::Engine e; e.CreateScene("a"); e.RunFrame(1.0/60); }

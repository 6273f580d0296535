#pragma once

#include <memory>
#include <string>

#include "engine/platform/FrontEnd.h"

namespace engine {
class Engine;
}

namespace testsupport {

// Opens the real front end on SDL's offscreen driver (OpenGL on the software
// renderer, no display) and the dummy sound driver, so that drawing and the
// window's events can be tested anywhere. `error` says why when it cannot.
std::unique_ptr<engine::FrontEnd> OpenOffscreenFrontEnd(engine::Engine& engine, int width, int height,
                                                        std::string& error, bool audio = false);

}  // namespace testsupport

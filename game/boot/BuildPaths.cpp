/*
 * Returns the assets folder that the PIZZERIA_SOURCE_ASSETS macro fixes at compile time.
 */
#include "game/boot/BuildPaths.h"

namespace pizzeria {

const char* BuildPaths::SourceAssets() { return PIZZERIA_SOURCE_ASSETS; }

}  // namespace pizzeria

/*
 * Fills in the front end's settings for tests and hands any failure back through `error`.
 */
#include "OffscreenFrontEnd.h"

#include <cstdlib>

#include "engine/core/Engine.h"

namespace testsupport {

std::unique_ptr<engine::FrontEnd> OpenOffscreenFrontEnd(engine::Engine& engine, int width, int height,
                                                        std::string& error, bool audio) {
  // Set before opening, since SDL reads it when audio starts; it replaces any existing value.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  engine::FrontEndSettings settings;
  settings.offscreen = true;
  settings.audio = audio;
  settings.window.width = width;
  settings.window.height = height;
  settings.window.vsync = false;
  return engine::FrontEnd::Open(engine, settings, error);
}

}  // namespace testsupport

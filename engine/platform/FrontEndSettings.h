#pragma once

#include <filesystem>

#include "engine/platform/WindowSettings.h"

namespace engine {

// How the front end opens: the window, whether it may use a sound device, and
// where the pictures made at build time are.
struct FrontEndSettings {
  WindowSettings window;
  // No display: SDL's offscreen driver, a hidden window (screenshots of headless runs).
  bool offscreen = false;
  bool audio = true;
  std::filesystem::path generatedImages;
};

}  // namespace engine

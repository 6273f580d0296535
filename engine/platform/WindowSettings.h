#pragma once

#include <string>

namespace engine {

// How the game's window opens. Sizes are in window units (the desktop's points),
// which a high-density screen draws with more pixels.
struct WindowSettings {
  std::string title = "Pizzeria";
  int width = 540;
  int height = 1170;
  bool resizable = true;
  bool fullscreen = false;
  // Never shown (headless screenshots on the offscreen driver).
  bool hidden = false;
  // Wait for the display's refresh when presenting a frame.
  bool vsync = true;
};

}  // namespace engine

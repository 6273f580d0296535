#pragma once

namespace engine {

// The part of the window's drawable area that shows the game, in pixels from the
// bottom-left corner (OpenGL's convention).
struct ScreenViewport {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  friend bool operator==(const ScreenViewport&, const ScreenViewport&) = default;
};

}  // namespace engine

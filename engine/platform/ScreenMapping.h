#pragma once

#include <glm/vec2.hpp>

#include "engine/device/ScreenViewport.h"

namespace engine {

// Turns where the window's events happen into game screen pixels: window units
// (mouse) or fractions of the window (touch), top-left origin, become pixels of
// the letterboxed game screen from its bottom-left corner, as the input model and
// the interface expect. Points on the bars fall outside 0..width, 0..height.
class ScreenMapping {
 public:
  ScreenMapping(glm::ivec2 windowSize, glm::ivec2 drawableSize, ScreenViewport viewport)
      : windowSize_(windowSize), drawableSize_(drawableSize), viewport_(viewport) {}

  glm::vec2 FromWindow(glm::vec2 windowPoint) const;
  glm::vec2 FromNormalized(glm::vec2 fraction) const;

 private:
  glm::vec2 FromDrawable(glm::vec2 pixelsFromTop) const;

  glm::ivec2 windowSize_;
  glm::ivec2 drawableSize_;
  ScreenViewport viewport_;
};

}  // namespace engine

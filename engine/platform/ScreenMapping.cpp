/*
 * Scales window positions to drawable pixels, then flips the vertical axis and subtracts the
 * viewport's corner.
 */
#include "engine/platform/ScreenMapping.h"

namespace engine {

glm::vec2 ScreenMapping::FromWindow(glm::vec2 windowPoint) const {
  // Without a window size there is no scale, so the point is taken as pixels already.
  if (windowSize_.x <= 0 || windowSize_.y <= 0) return FromDrawable(windowPoint);
  const glm::vec2 scale = glm::vec2(drawableSize_) / glm::vec2(windowSize_);
  return FromDrawable(windowPoint * scale);
}

glm::vec2 ScreenMapping::FromNormalized(glm::vec2 fraction) const {
  return FromDrawable(fraction * glm::vec2(drawableSize_));
}

glm::vec2 ScreenMapping::FromDrawable(glm::vec2 pixelsFromTop) const {
  // In a drawable 1000 high with the viewport at (700, 0), the point (800, 250) becomes (100,
  // 750).
  const float fromBottom = static_cast<float>(drawableSize_.y) - pixelsFromTop.y;
  return {pixelsFromTop.x - static_cast<float>(viewport_.x), fromBottom - static_cast<float>(viewport_.y)};
}

}  // namespace engine

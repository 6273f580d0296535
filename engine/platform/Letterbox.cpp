#include "engine/platform/Letterbox.h"

#include <cmath>

namespace engine {

ScreenViewport Letterbox::Fit(int drawableWidth, int drawableHeight) {
  if (drawableWidth <= 0 || drawableHeight <= 0) return {};
  int width = drawableWidth;
  int height = drawableHeight;
  const double aspect = static_cast<double>(width) / height;
  if (aspect > kWidestAspect) {
    width = static_cast<int>(std::lround(height * kWidestAspect));
  } else if (aspect < kNarrowestAspect) {
    height = static_cast<int>(std::lround(width / kNarrowestAspect));
  }
  // Rounding may overshoot the drawable by a pixel at most; never draw outside it.
  if (width > drawableWidth) width = drawableWidth;
  if (height > drawableHeight) height = drawableHeight;
  if (width < 1) width = 1;
  if (height < 1) height = 1;
  return {(drawableWidth - width) / 2, (drawableHeight - height) / 2, width, height};
}

}  // namespace engine

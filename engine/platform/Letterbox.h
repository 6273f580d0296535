#pragma once

#include "engine/device/ScreenViewport.h"

namespace engine {

// Fits the portrait game screen into a window of any shape: the game keeps a width
// to height ratio between 9:21 (a tall phone) and 9:16; a window outside that range
// gets bars on the sides (too wide) or above and below (too tall), and the game
// screen sits centred between them.
class Letterbox {
 public:
  static constexpr double kWidestAspect = 9.0 / 16.0;
  static constexpr double kNarrowestAspect = 9.0 / 21.0;

  static ScreenViewport Fit(int drawableWidth, int drawableHeight);
};

}  // namespace engine

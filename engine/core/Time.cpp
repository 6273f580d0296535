/*
 * Advances the clocks by one frame: real time takes the whole delta, game time the capped and
 * scaled one.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(double realDelta) {
  ++frameCount_;
  realDelta = std::max(0.0, realDelta);
  realTime_ += realDelta;
  unscaledDeltaTime_ = std::min(realDelta, kMaximumDeltaTime);
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  smoothDeltaTime_ += (deltaTime_ - smoothDeltaTime_) * 0.2;
}

}  // namespace engine

#pragma once

#include "engine/routine/RoutineClock.h"

namespace engine {

// The clocks of a run. Frame time and the game clock scale with the time scale;
// real time does not. Inside a fixed step, deltaTime() is the fixed step and
// time() the fixed clock.
class Time final : public RoutineClock {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  // A frame longer than this (a debugger stop, a hitch) counts as this long.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  double deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  double time() const override { return inFixedStep_ ? fixedTime_ : time_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  double realtimeSinceStartup() const override { return realTime_; }
  double smoothDeltaTime() const { return smoothDeltaTime_; }
  double fixedDeltaTime() const { return kFixedDeltaTime; }
  double fixedTime() const { return fixedTime_; }
  double timeScale() const { return timeScale_; }
  // Frames begun so far: 0 before the first frame, 1 during the first.
  long frameCount() const override { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }

  // Frame-loop side: advances the clocks by one frame of real time.
  void BeginFrame(double realDelta);
  void BeginFixedStep() {
    inFixedStep_ = true;
    fixedTime_ += kFixedDeltaTime;
  }
  void EndFixedStep() { inFixedStep_ = false; }

 private:
  double deltaTime_ = 0;
  double unscaledDeltaTime_ = 0;
  double smoothDeltaTime_ = 1.0 / 60.0;
  double time_ = 0;
  double fixedTime_ = 0;
  double realTime_ = 0;
  double timeScale_ = 1;
  long frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine

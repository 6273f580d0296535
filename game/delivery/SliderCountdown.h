#pragma once

#include "engine/core/Handle.h"
#include "engine/ui/Slider.h"

namespace pizzeria {

// A slider that fills over a fixed time: the phone's ringing and the courier's delivery
// both show on the order pointer's bar how much of their time has passed.
class SliderCountdown {
 public:
  SliderCountdown(engine::Handle<engine::Slider> slider, double start, float seconds);
  // Shows the share of the time passed by `now`; false once the time is up.
  bool Show(double now) const;

 private:
  engine::Handle<engine::Slider> slider_;
  double start_;
  float seconds_;
};

}  // namespace pizzeria

/*
 * Turns elapsed time into a slider's fill: 7.5 s into a 30 s countdown sets 0.25, and from 30 s on
 * Show returns false and leaves the slider alone.
 */
#include "game/delivery/SliderCountdown.h"

#include <utility>

namespace pizzeria {

SliderCountdown::SliderCountdown(engine::Handle<engine::Slider> slider, double start, float seconds)
    : slider_(std::move(slider)), start_(start), seconds_(seconds) {}

bool SliderCountdown::Show(double now) const {
  const double elapsed = now - start_;
  if (elapsed >= seconds_) return false;
  if (engine::Slider* bar = slider_.get()) bar->SetNormalizedValue(static_cast<float>(elapsed / seconds_));
  return true;
}

}  // namespace pizzeria

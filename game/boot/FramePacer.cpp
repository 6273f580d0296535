#include "game/boot/FramePacer.h"

namespace pizzeria {

FramePacer::FramePacer(Clock::duration period, bool displayPaced) : period_(period), displayPaced_(displayPaced) {}

double FramePacer::BeginFrame(Clock::time_point now) {
  if (!started_) {
    started_ = true;
    due_ = now;
    planned_ = now - period_;
  } else {
    due_ += period_;
    // The frame's moment passed before it began: a stall. Start the beat afresh.
    if (now >= due_) due_ = now + period_;
  }
  const double covered = std::chrono::duration<double>(due_ - planned_).count();
  planned_ = due_;
  return covered;
}

FramePacer::Clock::time_point FramePacer::showAt() const { return displayPaced_ ? due_ - kDisplayLead : due_; }

void FramePacer::Shown(Clock::time_point swapBegan, Clock::time_point swapEnded) {
  // The display let the frame through at its refresh: the beat follows the display.
  if (displayPaced_ && swapEnded - swapBegan > kHeldSwap) due_ = swapEnded;
}

}  // namespace pizzeria

#pragma once

#include <chrono>

namespace pizzeria {

// When each frame of a real-time run is shown, and how much game time it covers.
//
// A frame is worked out first (logic and drawing, the drawing finished), then held
// until its moment on a fixed beat and shown: what the player sees keeps the beat
// however long the work took, as long as it fitted in a period. The beat is
// absolute: a frame that overran a little is followed by one shown on the next beat,
// so no time is lost; a frame that began after its beat had already passed (a stall)
// starts the beat afresh one period later instead of racing to catch up.
//
// The game time of a frame is the time between the moments planned for the frame and
// the one before, so the game clock follows what is shown.
//
// When the display paces swaps (vsync works), a swap held by the display tells where
// its refresh is: the beat follows it, and frames are handed over a little before it.
class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(Clock::duration period, bool displayPaced = false);

  // A frame begins at `now`: plans the moment it is shown and returns the game time it
  // covers, in seconds. The first frame is shown at once and covers one period.
  double BeginFrame(Clock::time_point now);
  // The moment to hand the finished frame over (a moment already past: at once).
  Clock::time_point showAt() const;
  // The frame's swap began and ended at these moments.
  void Shown(Clock::time_point swapBegan, Clock::time_point swapEnded);

  Clock::time_point due() const { return due_; }

  // How far ahead of the display's refresh a frame is handed over when the display paces.
  static constexpr Clock::duration kDisplayLead = std::chrono::milliseconds(2);
  // A swap that took longer than this was held by the display.
  static constexpr Clock::duration kHeldSwap = std::chrono::milliseconds(1);

 private:
  Clock::duration period_;
  bool displayPaced_ = false;
  bool started_ = false;
  // The beat: the moment the current frame is to be shown.
  Clock::time_point due_;
  // The moment planned for the frame before (the game clock's last step ended there).
  Clock::time_point planned_;
};

}  // namespace pizzeria

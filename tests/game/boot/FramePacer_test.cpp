// The real-time frame pacer, driven by a simulated loop: each frame begins, works for
// a while, waits for its moment and is swapped; the display either shows a swap at
// once (Xvfb, no vsync) or holds it until its next refresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/boot/FramePacer.h"

namespace {

using pizzeria::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

constexpr Clock::duration kPeriod = microseconds(16667);
constexpr Clock::duration kSwap = microseconds(300);

struct PacedRun {
  std::vector<Clock::time_point> swaps;  // when each frame was on the screen
  std::vector<double> covered;           // the game time of each frame
  // From the second frame on the screen to the last: the game time the frames after
  // it covered, and the time the player watched them.
  double GameTime() const {
    double sum = 0;
    for (size_t i = 2; i < covered.size(); ++i) sum += covered[i];
    return sum;
  }
  double Watched() const { return std::chrono::duration<double>(swaps.back() - swaps[1]).count(); }
  double IntervalMs(size_t frame) const {
    return std::chrono::duration<double, std::milli>(swaps[frame] - swaps[frame - 1]).count();
  }
};

// Runs frames of the given work; with a refresh period, the display shows a swap at
// its next refresh after the swap begins (refreshes at multiples of it from zero).
PacedRun Simulate(const std::vector<Clock::duration>& work, Clock::duration refresh = Clock::duration::zero()) {
  const bool paced = refresh != Clock::duration::zero();
  FramePacer pacer(kPeriod, paced);
  Clock::time_point now{milliseconds(1000) + microseconds(123)};
  PacedRun run;
  for (Clock::duration w : work) {
    run.covered.push_back(pacer.BeginFrame(now));
    now += w;
    now = std::max(now, pacer.showAt());
    const Clock::time_point began = now;
    if (paced) {
      const auto since = now.time_since_epoch();
      now = Clock::time_point((since / refresh + 1) * refresh);
    } else {
      now += kSwap;
    }
    pacer.Shown(began, now);
    run.swaps.push_back(now);
  }
  return run;
}

std::vector<Clock::duration> Frames(int count, Clock::duration work) {
  return std::vector<Clock::duration>(count, work);
}

TEST(FramePacer, FramesOfVaryingWorkAreShownOnTheBeatAndCoverOnePeriod) {
  std::vector<Clock::duration> work;
  for (int i = 0; i < 120; ++i) work.push_back(microseconds(2000 + (i * 7919) % 13000));  // 2 to 15 ms
  const PacedRun run = Simulate(work);
  EXPECT_DOUBLE_EQ(run.covered[0], std::chrono::duration<double>(kPeriod).count());
  for (size_t i = 2; i < run.swaps.size(); ++i) {
    EXPECT_NEAR(run.IntervalMs(i), 16.667, 0.001) << "frame " << i;
    EXPECT_NEAR(run.covered[i], 1 / 60.0, 1e-6) << "frame " << i;
  }
}

TEST(FramePacer, LateFramesAndStallsKeepTheGameClockOnWhatIsShown) {
  struct Case {
    const char* what;
    Clock::duration lateWork;  // the work of frame 10; every other frame works 4 ms
    double longestIntervalMs;  // frame 10's interval, at most
    bool beatKept;             // frame 11 on the old beat (no time lost) or a new one
  };
  const Case cases[] = {
      {"a frame that overruns a little", milliseconds(20), 21.0, true},
      {"a frame just short of two periods", milliseconds(30), 31.0, true},
      {"a stall of a fifth of a second", milliseconds(200), 201.0, false},
  };
  for (const Case& c : cases) {
    std::vector<Clock::duration> work = Frames(40, milliseconds(4));
    work[10] = c.lateWork;
    const PacedRun run = Simulate(work);
    EXPECT_LE(run.IntervalMs(10), c.longestIntervalMs) << c.what;
    // Whatever happened, the frames after it are back on a steady beat.
    for (size_t i = 13; i < run.swaps.size(); ++i) EXPECT_NEAR(run.IntervalMs(i), 16.667, 0.001) << c.what;
    // Beats since the second frame (the first is shown as soon as it is drawn).
    const auto beats = [&](size_t frame) {
      return std::chrono::duration<double, std::milli>(run.swaps[frame] - run.swaps[1]).count() / 16.667;
    };
    if (c.beatKept) {
      EXPECT_NEAR(beats(12), 11.0, 1e-3) << c.what;
    } else {
      // A stall starts the beat afresh a period after its swap, instead of racing frames out.
      EXPECT_NEAR(run.IntervalMs(11), 16.667 + 0.3, 0.001) << c.what;
    }
    // The game clock ran as long as the player watched.
    EXPECT_NEAR(run.GameTime(), run.Watched(), 1e-6) << c.what;
  }
}

TEST(FramePacer, ADisplayThatHoldsSwapsSetsTheBeat) {
  struct Case {
    const char* what;
    Clock::duration refresh;
  };
  const Case cases[] = {
      {"a 60 Hz display", microseconds(16667)},
      {"a display a little slower than the game's clock", microseconds(16700)},
      {"a display a little faster than the game's clock", microseconds(16600)},
  };
  for (const Case& c : cases) {
    const PacedRun run = Simulate(Frames(300, milliseconds(9)), c.refresh);
    const double refreshMs = std::chrono::duration<double, std::milli>(c.refresh).count();
    // No refresh is missed: every frame is on the screen one refresh after the one before.
    for (size_t i = 3; i < run.swaps.size(); ++i) EXPECT_NEAR(run.IntervalMs(i), refreshMs, 0.001) << c.what;
    // And the game clock follows the display's refreshes, not its own period.
    EXPECT_NEAR(run.GameTime(), run.Watched(), 1e-3) << c.what;
  }
}

}  // namespace

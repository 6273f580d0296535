#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/routine/RoutineClock.h"

namespace engine {

// Whom a routine belongs to. The scheduler only compares owners and names them back
// in its failure reports; the engine's owners are components.
using RoutineOwner = const void*;

// Resumes the routines of every component at their points of the frame: the
// frame pass after Update (game-time, real-time, next-frame and condition waits)
// and the end-of-frame pass. A routine never resumes in the frame it suspended in,
// except for an end-of-frame wait made before that frame's end.
class RoutineScheduler {
 public:
  // Hears of a routine that failed or whose wait condition failed, with its owner
  // ("failed: ...", "failed in its wait condition: ...").
  using FailureReport = std::function<void(RoutineOwner owner, std::string_view failure)>;

  RoutineScheduler(const RoutineClock& time, FailureReport report) : time_(time), report_(std::move(report)) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine up to its first wait and keeps it for later passes.
  RoutineHandle Start(RoutineOwner owner, Routine routine);
  void Stop(const RoutineHandle& routine);
  void StopAll(RoutineOwner owner);

  void ResumeFramePass();
  void ResumeEndOfFramePass();

  int RunningCount(RoutineOwner owner = nullptr) const;

 private:
  struct Entry {
    RoutineOwner owner = nullptr;
    Routine routine;
    std::shared_ptr<RoutineState> state;
    WaitRequest::Kind kind = WaitRequest::Kind::NextFrame;
    double target = 0;
    std::function<bool()> condition;
    long suspendFrame = 0;
    bool suspendedAtEnd = false;
    bool running = false;
  };

  void Step(Entry& entry);
  void Finish(Entry& entry);
  void Sweep();

  const RoutineClock& time_;
  FailureReport report_;
  std::vector<std::unique_ptr<Entry>> entries_;
  bool inEndPass_ = false;
  int passDepth_ = 0;
};

}  // namespace engine

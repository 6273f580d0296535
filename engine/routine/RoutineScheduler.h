#pragma once

#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;
class Time;

// Resumes the routines of every component at their points of the frame: the
// frame pass after Update (game-time, real-time, next-frame and condition waits)
// and the end-of-frame pass. A routine never resumes in the frame it suspended in,
// except for an end-of-frame wait made before that frame's end.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  // Runs the routine up to its first wait and keeps it for later passes.
  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(const RoutineHandle& routine);
  void StopAll(const Component* owner);

  void ResumeFramePass();
  void ResumeEndOfFramePass();

  int RunningCount(const Component* owner = nullptr) const;

 private:
  struct Entry {
    Component* owner = nullptr;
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

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  bool inEndPass_ = false;
  int passDepth_ = 0;
};

}  // namespace engine

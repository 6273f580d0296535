/*
 * Drives coroutines from wait to wait. Start runs a routine to its first wait, Step copies the
 * wait it asks for into its entry, and the two passes call Step again once that wait is over.
 * Ending a routine marks its shared state done, but its entry stays in entries_ until Sweep, which
 * runs when passDepth_ is back at zero. Routines can therefore start and stop others during a pass
 * without shifting the indexes it walks.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

namespace engine {
namespace {
constexpr double kTimeEpsilon = 1e-9;
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_) e->routine.Destroy();
}

RoutineHandle RoutineScheduler::Start(RoutineOwner owner, Routine routine) {
  if (!routine.valid()) return {};
  auto entry = std::make_unique<Entry>();
  entry->owner = owner;
  entry->routine = std::move(routine);
  entry->state = std::make_shared<RoutineState>();
  RoutineHandle handle(entry->state);
  // Stays valid if the routine starts others during Step: a growing entries_ moves only the owning
  // pointers.
  Entry& ref = *entry;
  entries_.push_back(std::move(entry));
  ++passDepth_;
  Step(ref);
  --passDepth_;
  if (passDepth_ == 0) Sweep();
  return handle;
}

// May run twice for one entry. The first call marks it done, so handles see it as stopped at once;
// if the routine was running, the second call releases the condition and the frame.
void RoutineScheduler::Finish(Entry& entry) {
  entry.state->done = true;
  // A routine stopped from inside its own body or wait condition keeps its frame and
  // condition until they return: the caller finishes it again afterwards.
  if (entry.running) return;
  entry.condition = nullptr;
  entry.routine.Destroy();
}

void RoutineScheduler::Step(Entry& entry) {
  if (entry.state->done) return;
  entry.running = true;
  entry.routine.handle().resume();
  entry.running = false;
  // Both suspend points keep the frame alive, so the promise can still be read after the routine
  // has returned or thrown.
  auto& promise = entry.routine.handle().promise();
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      if (report_) report_(entry.owner, std::string("failed: ") + e.what());
    } catch (...) {
      if (report_) report_(entry.owner, "failed with an unknown error");
    }
    Finish(entry);
    return;
  }
  if (entry.state->done || entry.routine.handle().done()) {  // stopped while running, or returned
    Finish(entry);
    return;
  }
  WaitRequest& request = promise.request;
  entry.kind = request.kind;
  entry.condition = std::move(request.condition);
  entry.suspendFrame = time_.frameCount();
  entry.suspendedAtEnd = inEndPass_;
  switch (request.kind) {
    // The wait becomes a deadline: 0.5 seconds asked for at game time 12.0 gives 12.5.
    case WaitRequest::Kind::Seconds: entry.target = time_.time() + request.seconds; break;
    case WaitRequest::Kind::RealSeconds: entry.target = time_.realtimeSinceStartup() + request.seconds; break;
    default: entry.target = 0; break;
  }
}

void RoutineScheduler::Stop(const RoutineHandle& routine) {
  auto state = routine.state().lock();
  if (!state || state->done) return;
  for (auto& e : entries_) {
    if (e->state == state) Finish(*e);
  }
}

void RoutineScheduler::StopAll(RoutineOwner owner) {
  for (auto& e : entries_) {
    if (e->owner == owner && !e->state->done) Finish(*e);
  }
}

void RoutineScheduler::ResumeFramePass() {
  ++passDepth_;
  const long frame = time_.frameCount();
  // Entries added during the pass have just run to their first wait; the index loop
  // reaches them, but their suspend frame keeps them waiting.
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    // A routine suspended in frame 7 is passed over while the count is 7 and considered from frame
    // 8 on. A running one is still on the call stack and must not be resumed again.
    if (e.state->done || e.running || e.suspendFrame >= frame) continue;
    bool ready = false;
    switch (e.kind) {
      case WaitRequest::Kind::NextFrame: ready = true; break;
      case WaitRequest::Kind::Seconds: ready = time_.time() + kTimeEpsilon >= e.target; break;
      case WaitRequest::Kind::RealSeconds: ready = time_.realtimeSinceStartup() + kTimeEpsilon >= e.target; break;
      case WaitRequest::Kind::EndOfFrame: ready = false; break;
      case WaitRequest::Kind::Until:
        // Keeps Finish from clearing the condition while it executes, should it stop its own
        // routine.
        e.running = true;
        try {
          ready = !e.condition || e.condition();
        } catch (const std::exception& ex) {
          if (report_) report_(e.owner, std::string("failed in its wait condition: ") + ex.what());
          e.state->done = true;
        } catch (...) {
          if (report_) report_(e.owner, "failed in its wait condition with an unknown error");
          e.state->done = true;
        }
        e.running = false;
        break;
    }
    if (e.state->done) {  // the condition failed or stopped its own routine
      Finish(e);
      continue;
    }
    if (ready) Step(e);
  }
  --passDepth_;
  if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::ResumeEndOfFramePass() {
  ++passDepth_;
  inEndPass_ = true;
  const long frame = time_.frameCount();
  for (size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.state->done || e.running || e.kind != WaitRequest::Kind::EndOfFrame) continue;
    // A wait made during this pass belongs to the next frame's end. Without this check, a routine
    // started here would be reached at the end of the list and resumed at once.
    if (e.suspendFrame == frame && e.suspendedAtEnd) continue;
    Step(e);
  }
  inEndPass_ = false;
  --passDepth_;
  if (passDepth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->state->done && !e->running; });
}

// Entries that are done but not yet swept are left out; a null owner counts the routines of all
// owners.
int RoutineScheduler::RunningCount(RoutineOwner owner) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return !e->state->done && (owner == nullptr || e->owner == owner);
  }));
}

}  // namespace engine

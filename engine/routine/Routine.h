#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct WaitRequest {
  enum class Kind { NextFrame, Seconds, RealSeconds, EndOfFrame, Until };
  Kind kind = Kind::NextFrame;
  double seconds = 0;
  std::function<bool()> condition;
};

// A timed routine: a coroutine that waits with co_await on the awaitables below.
// It is started by a component (Component::StartCoroutine), which owns it.
class Routine {
 public:
  struct promise_type {
    WaitRequest request;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }
  void Destroy() {
    if (handle_) std::exchange(handle_, {}).destroy();
  }

 private:
  Handle handle_;
};

namespace detail {
struct WaitAwaiter {
  WaitRequest request;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) noexcept { h.promise().request = std::move(request); }
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits for this many seconds of game time (scaled; paused while the time scale is 0).
inline detail::WaitAwaiter WaitForSeconds(double seconds) { return {{WaitRequest::Kind::Seconds, seconds, {}}}; }
// Waits for this many seconds of real time, whatever the time scale.
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {{WaitRequest::Kind::RealSeconds, seconds, {}}};
}
// Waits until the next frame.
inline detail::WaitAwaiter NextFrame() { return {{WaitRequest::Kind::NextFrame, 0, {}}}; }
// Waits until the end of this frame, after rendering.
inline detail::WaitAwaiter WaitForEndOfFrame() { return {{WaitRequest::Kind::EndOfFrame, 0, {}}}; }
// Waits until the condition holds; it is checked once a frame from the next frame on.
// The condition is a named object, copied here: GCC 12 destroys the temporaries of a
// co_await expression twice, so a lambda written inside the co_await (with a shared
// pointer in its captures, say) would be freed twice. That form does not compile:
//   const auto loaded = [op] { return op->isDone(); };
//   co_await WaitUntil(loaded);
template <class F>
requires std::is_invocable_r_v<bool, const F&> detail::WaitAwaiter WaitUntil(const F& condition) {
  return {{WaitRequest::Kind::Until, 0, std::function<bool()>(condition)}};
}
template <class F>
requires(!std::is_lvalue_reference_v<F>) detail::WaitAwaiter WaitUntil(F&& condition)
= delete;

// Shared state between the scheduler and the handles of one routine.
struct RoutineState {
  bool done = false;
};

// Names a started routine; stops it through its component. Empty when the start failed.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const {
    auto s = state_.lock();
    return s && !s->done;
  }
  explicit operator bool() const { return IsRunning(); }
  void Reset() { state_.reset(); }
  const std::weak_ptr<RoutineState>& state() const { return state_; }

 private:
  std::weak_ptr<RoutineState> state_;
};

// Waits until another routine has finished or been stopped. The handle is named
// for the same reason as WaitUntil's condition.
inline detail::WaitAwaiter WaitForRoutine(const RoutineHandle& routine) {
  const auto finished = [routine] { return !routine.IsRunning(); };
  return WaitUntil(finished);
}
detail::WaitAwaiter WaitForRoutine(RoutineHandle&& routine) = delete;

}  // namespace engine

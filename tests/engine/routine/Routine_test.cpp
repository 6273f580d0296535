/*
 * Checks when coroutines started on a component resume, and what ends them. Each test gets a fresh
 * engine with one object, starts routines on a component and steps frames of a fixed length by
 * hand, so results depend on the frames run and not on the machine's speed. The bodies report
 * through references or pointers passed as parameters: parameters live in the coroutine's own
 * frame, while the captures of a lambda called on the spot would die with that lambda.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"

using engine::Engine;
using engine::Routine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Host : public engine::Component {};

// host is built from engine, so engine must stay declared first: members are initialised in order
// of declaration.
class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  Host& host = engine.CreateScene("s").CreateGameObject("host").AddComponent<Host>();

  // Runs frames until the game clock reaches t (or the frame budget ends).
  void RunUntil(double gameTime, double frame = kFrame) {
    // The 1e-9 lets a sum of frames that rounds to just under gameTime count as reached. The frame
    // budget ends the loop when the clock stands still, as at time scale 0.
    for (int i = 0; i < 100000 && engine.time().time() + 1e-9 < gameTime; ++i) engine.RunFrame(frame);
  }
};

// markedAt and time are held as references while the routine lives, so both must outlive it.
// Callers start markedAt at -1, so a negative value means the wait has not ended.
Routine WaitThenMark(double seconds, double& markedAt, const engine::Time& time) {
  co_await engine::WaitForSeconds(seconds);
  markedAt = time.time();
}

TEST_F(RoutineTest, GameTimeWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  double markedAt = -1;
  host.StartCoroutine(WaitThenMark(0.5, markedAt, engine.time()));
  // 0.45 s is 27 frames and the wait is due at frame 30, so nothing is marked yet; the run to 0.6
  // s passes it.
  RunUntil(0.45);
  EXPECT_LT(markedAt, 0);
  RunUntil(0.6);
  EXPECT_NEAR(markedAt, 0.5, kFrame);
  EXPECT_GE(markedAt + 1e-9, 0.5);
}

TEST_F(RoutineTest, TimeScaleZeroHoldsGameTimeWaitsButNotRealTimeWaits) {
  double gameMark = -1;
  bool realDone = false;
  host.StartCoroutine(WaitThenMark(0.1, gameMark, engine.time()));
  host.StartCoroutine([](bool& done) -> Routine {
    co_await engine::WaitForSecondsRealtime(0.1);
    done = true;
  }(realDone));
  engine.time().SetTimeScale(0);
  for (int i = 0; i < 30; ++i) engine.RunFrame(kFrame);  // half a second of real time
  EXPECT_LT(gameMark, 0) << "paused game time never reaches the wait";
  EXPECT_TRUE(realDone);
  engine.time().SetTimeScale(1);
  // 0.1 s is six frames; the seventh leaves room for rounding in the summed clock.
  for (int i = 0; i < 7; ++i) engine.RunFrame(kFrame);
  EXPECT_GE(gameMark, 0.1 - 1e-9);
}

TEST_F(RoutineTest, TimeScaleTwoHalvesTheRealTimeOfAGameTimeWait) {
  double markedAt = -1;
  // Each frame now adds 2/60 s of game time, so 1.0 s takes 30 frames rather than 60.
  engine.time().SetTimeScale(2);
  host.StartCoroutine(WaitThenMark(1.0, markedAt, engine.time()));
  int frames = 0;
  // The cap turns a wait that never ends into a wrong count instead of a hang.
  while (markedAt < 0 && frames < 1000) {
    engine.RunFrame(kFrame);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
}

TEST_F(RoutineTest, BodyRunsToItsFirstWaitAtStartAndNextFrameWaitsOneFrame) {
  std::vector<long> frames;
  host.StartCoroutine([](std::vector<long>& out, const engine::Time& time) -> Routine {
    out.push_back(time.frameCount());
    co_await engine::NextFrame();
    out.push_back(time.frameCount());
    co_await engine::NextFrame();
    out.push_back(time.frameCount());
  }(frames, engine.time()));
  // No frame has run yet, so the 0 can only come from the body running inside StartCoroutine. The
  // third frame below adds nothing, because the body has ended by then.
  EXPECT_EQ(frames, (std::vector<long>{0}));
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_EQ(frames, (std::vector<long>{0, 1, 2}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLateUpdateOfTheSameFrame) {
  struct Tracker : engine::Component {
    std::vector<std::string> log;
    void Update() override {
      if (time().frameCount() == 1) {
        // The routine starts before "update" is logged, so a wait that did not suspend would put
        // "end" first in the log, and one that resumed too early would put it before "late".
        StartCoroutine([](std::vector<std::string>& l) -> Routine {
          co_await engine::WaitForEndOfFrame();
          l.push_back("end");
        }(log));
      }
      log.push_back("update");
    }
    void LateUpdate() override { log.push_back("late"); }
  };
  auto& tracker = engine.activeScene()->CreateGameObject("t").AddComponent<Tracker>();
  engine.RunFrame(kFrame);
  EXPECT_EQ(tracker.log, (std::vector<std::string>{"update", "late", "end"}));
}

TEST_F(RoutineTest, ConditionWaitChecksEachFrame) {
  bool flag = false, done = false;
  host.StartCoroutine([](bool& f, bool& d) -> Routine {
    // The condition is a named local, so it lives in the coroutine's frame across the suspension
    // and reads the test's flag anew at each check.
    const auto raised = [&f] { return f; };
    co_await engine::WaitUntil(raised);
    d = true;
  }(flag, done));
  engine.RunFrame(kFrame);
  EXPECT_FALSE(done);
  flag = true;
  engine.RunFrame(kFrame);
  EXPECT_TRUE(done);
}

// A wait condition may be called only by name: a lambda written inside the co_await
// is a temporary, which GCC 12 destroys twice.
template <class F>
concept WaitableCondition = requires(F&& f) {
  // Forwarding keeps the value category: with F = Ready& the call gets an lvalue, with F = Ready
  // an rvalue.
  engine::WaitUntil(std::forward<F>(f));
};
template <class H>
concept WaitableHandle = requires(H&& h) {
  engine::WaitForRoutine(std::forward<H>(h));
};
using Ready = decltype([] { return true; });
static_assert(WaitableCondition<Ready&> && WaitableCondition<const Ready&>);
// The concepts see only whether the call is well-formed by its declaration; a check placed in the
// body of WaitUntil or WaitForRoutine would not make them false.
static_assert(!WaitableCondition<Ready>, "a temporary condition must not compile");
static_assert(WaitableHandle<engine::RoutineHandle&> && !WaitableHandle<engine::RoutineHandle>);

TEST_F(RoutineTest, ConditionHoldsItsSharedCapturesUntilTheWaitEndsAndLetsGoAfter) {
  auto order = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = order;
  bool done = false;
  // The coroutine's frame holds two owners of the int, the parameter o and the copy captured by
  // cooked.
  host.StartCoroutine([](std::shared_ptr<int> o, bool& d) -> Routine {
    const auto cooked = [o] { return *o >= 2; };
    co_await engine::WaitUntil(cooked);
    d = true;
  }(order, done));
  engine.RunFrame(kFrame);
  *order = 2;
  order.reset();  // the routine's copies are the only owners now
  ASSERT_FALSE(watch.expired());
  // This one frame must both end the wait and destroy the coroutine's frame, since the weak
  // pointer is checked straight after.
  engine.RunFrame(kFrame);
  EXPECT_TRUE(done);
  EXPECT_TRUE(watch.expired()) << "the finished routine let go of its captures";
}

TEST_F(RoutineTest, ConditionThatStopsItsOwnRoutineRunsToItsEnd) {
  auto counter = std::make_shared<int>(0);
  const std::weak_ptr<int> watch = counter;
  bool after = false;
  host.StartCoroutine([](Host& h, std::shared_ptr<int> c, bool& a) -> Routine {
    // The condition returns true (the count goes from 0 to 1), so a scheduler that went by the
    // result alone would resume a routine that has just been stopped.
    const auto stopsItself = [&h, c] {
      h.gameObject().SetActive(false);  // stops this routine while its condition runs
      return ++*c > 0;                  // so the captures must still be there
    };
    co_await engine::WaitUntil(stopsItself);
    a = true;
  }(host, counter, after));
  counter.reset();
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  EXPECT_FALSE(after);
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, HandleStopsOneRoutineAndLeavesTheOthers) {
  int a = 0, b = 0;
  auto counter = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await engine::NextFrame();
    }
  };
  auto first = host.StartCoroutine(counter(a));
  host.StartCoroutine(counter(b));
  engine.RunFrame(kFrame);
  host.StopCoroutine(first);
  EXPECT_FALSE(first.IsRunning());
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  // Both bodies count once at the start. a gets one more frame before the stop, 1 + 1 = 2; b gets
  // all three, 1 + 3 = 4.
  EXPECT_EQ(a, 2);
  EXPECT_EQ(b, 4);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutinesAndReactivatingDoesNotResumeThem) {
  int ticks = 0;
  auto handle = host.StartCoroutine([](int& n) -> Routine {
    for (;;) {
      co_await engine::NextFrame();
      ++n;
    }
  }(ticks));
  engine.RunFrame(kFrame);
  host.gameObject().SetActive(false);
  EXPECT_FALSE(handle.IsRunning());
  host.gameObject().SetActive(true);
  engine.RunFrame(kFrame);
  // The single tick is from the frame before deactivation; a resumed routine would make it 2.
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(engine.routines().RunningCount(&host), 0);
}

TEST_F(RoutineTest, DestroyingTheComponentEndsItsRoutinesBeforeTheMemoryGoes) {
  struct Owner : engine::Component {
    int* ticks = nullptr;
    void Start() override {
      StartCoroutine([](Owner* self) -> Routine {
        for (;;) {
          co_await engine::NextFrame();
          ++*self->ticks;  // would touch freed memory if the routine outlived its owner
        }
      }(this));
    }
  };
  int ticks = 0;
  auto& owner = engine.activeScene()->CreateGameObject("o").AddComponent<Owner>();
  // Setting the pointer after AddComponent is early enough, because the body reads it only after
  // its first wait.
  owner.ticks = &ticks;
  engine.RunFrame(kFrame);
  engine.RunFrame(kFrame);
  engine.Destroy(owner.gameObject());
  engine.RunFrame(kFrame);
  // Taken one frame after Destroy, so the test leaves open whether the routine still ticks in that
  // frame; from here on the count must stand still.
  const int atDestroy = ticks;
  engine.RunFrame(kFrame);
  EXPECT_EQ(ticks, atDestroy);
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, RoutineStartedInsideAnotherRoutineRunsAndCanBeAwaited) {
  std::vector<std::string> log;
  auto child = [](std::vector<std::string>& l) -> Routine {
    l.push_back("child begins");
    co_await engine::WaitForSeconds(0.1);
    l.push_back("child ends");
  };
  host.StartCoroutine([](Host& h, std::vector<std::string>& l, auto makeChild) -> Routine {
    co_await engine::NextFrame();
    // The child runs to its first wait inside this call, so "child begins" is logged before
    // "parent waits". The handle is a named local because WaitForRoutine refuses a temporary.
    auto started = h.StartCoroutine(makeChild(l));
    l.push_back("parent waits");
    co_await engine::WaitForRoutine(started);
    l.push_back("parent ends");
  }(host, log, child));
  RunUntil(0.5);
  EXPECT_EQ(log, (std::vector<std::string>{"child begins", "parent waits", "child ends", "parent ends"}));
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnObjectEndsCleanly) {
  bool after = false;
  host.StartCoroutine([](Host& h, bool& a) -> Routine {
    co_await engine::NextFrame();
    h.gameObject().SetActive(false);  // stops this very routine while it runs
    // The stopped body still runs on to this wait, since a coroutine gives up control only where
    // it suspends, but it must not come back from it.
    co_await engine::NextFrame();
    a = true;
  }(host, after));
  for (int i = 0; i < 4; ++i) engine.RunFrame(kFrame);
  EXPECT_FALSE(after);
  EXPECT_EQ(engine.routines().RunningCount(), 0);
}

TEST_F(RoutineTest, FailingRoutineIsLoggedAndEnds) {
  int errorsBefore = engine::Log::ErrorCount();
  // The sink drops the expected message, yet the error is still counted. The sink is shared by the
  // whole program, so the old one is put back before the checks.
  auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  auto handle = host.StartCoroutine([]() -> Routine {
    // The throw comes after a wait, so it happens inside RunFrame, which must not let it out to
    // the test.
    co_await engine::NextFrame();
    throw std::runtime_error("bad");
  }());
  engine.RunFrame(kFrame);
  engine::Log::SetSink(previous);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(engine::Log::ErrorCount(), errorsBefore + 1);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  host.gameObject().SetActive(false);
  auto previous = engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  // Starting is refused without a throw: the caller gets a handle that is not running.
  auto handle = host.StartCoroutine([]() -> Routine { co_await engine::NextFrame(); }());
  engine::Log::SetSink(previous);
  EXPECT_FALSE(handle.IsRunning());
}

}  // namespace

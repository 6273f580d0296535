/*
 * Checks that an animator calls the named operations of its object's components when its clip time
 * passes an event. The receiving components are registered at file scope; a test then builds a
 * controller from JSON, puts an animator on the receiver's object and runs frames. During a frame
 * the animator calls back into the probe, which records the call and the frame number, and the
 * test reads that record afterwards. A hook in the probe lets a test change the animator or its
 * object in the middle of event delivery.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnimatorFixture.h"
#include "engine/anim/AnimationEventRegistry.h"

namespace animtest {
namespace {

// Notes every event operation it receives, with the frame it came in.
class EventProbe : public engine::Component {
 public:
  // Holds the operation and its argument as one text, such as "PlayEffect 4", so one string
  // comparison covers both.
  struct Call {
    std::string what;
    long frame;
  };
  std::vector<Call> calls;
  // Runs inside StandUp after the call is recorded, so a call whose hook throws is still counted.
  std::function<void(EventProbe&)> onStandUp;

  void StandUp() {
    Note("StandUp");
    if (onStandUp) onStandUp(*this);
  }
  void PlayStepSound(std::string isLeft) { Note("PlayStepSound " + isLeft); }
  void PlayEffect(int effect) { Note("PlayEffect " + std::to_string(effect)); }
  void SetVolume(float volume) { Note("SetVolume " + std::to_string(volume)); }
  virtual void StartMovingToExit() { Note("StartMovingToExit"); }

  // Adds the result of the comparison, 0 or 1, for each call. The whole text must match, argument
  // included: "PlayEffect" does not count "PlayEffect 0".
  int Count(const std::string& what) const {
    int n = 0;
    for (const auto& c : calls) n += c.what == what;
    return n;
  }

 private:
  // Reads the frame count at the moment of the call, so the number is that of the frame being run.
  // The first frame of a test counts as 1.
  void Note(std::string what) { calls.push_back({std::move(what), engine().time().frameCount()}); }
};

// Overrides an operation its base declares too: one event, one call.
class DerivedProbe : public EventProbe {
 public:
  // Leaves out Note, so an entry in calls would show that the base's body ran.
  void StartMovingToExit() override { ++derivedCalls; }
  int derivedCalls = 0;
};

// Declares only an operation of its own, like an audio helper beside the customer.
class OtherReceiver : public engine::Component {
 public:
  void PlayEffect(int effect) { effects.push_back(effect); }
  std::vector<int> effects;
};

}  // namespace
}  // namespace animtest

// The registrations stand outside the unnamed namespace but in the same file, where its classes
// can still be named through animtest. PlayEffect and StartMovingToExit are registered for two
// classes each, which the tests on several receivers and on overriding rely on.
ENGINE_REGISTER_EVENT(animtest::EventProbe, StandUp)
ENGINE_REGISTER_EVENT(animtest::EventProbe, PlayStepSound)
ENGINE_REGISTER_EVENT(animtest::EventProbe, PlayEffect)
ENGINE_REGISTER_EVENT(animtest::EventProbe, SetVolume)
ENGINE_REGISTER_EVENT(animtest::EventProbe, StartMovingToExit)
ENGINE_REGISTER_EVENT(animtest::DerivedProbe, StartMovingToExit)
ENGINE_REGISTER_EVENT(animtest::OtherReceiver, PlayEffect)

namespace animtest {
namespace {

// Builds a controller of one state and one clip. The events text is pasted in as the inside of a
// JSON array, so several events need commas between them.
std::string OneClip(double length, bool loop, const std::string& events) {
  return R"({"states": [{"name": "Clip", "clip": "clip"}],
             "clips": [{"name": "clip", "length": )" +
         std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") + R"(, "events": [)" + events + "]}]}";
}

class AnimationEventsTest : public AnimatorFixture {
 protected:
  // Initialised after the base fixture, whose scene it needs. The reference is good only while the
  // object lives, so a test that destroys the object must not read it afterwards.
  EventProbe& probe = scene.CreateGameObject("Customer").AddComponent<EventProbe>();
};

// One timing case. Clip time advances by frameSeconds × timeScale × animatorSpeed in a frame, and
// the first call is expected in the first frame whose end reaches eventTime.
struct EventTiming {
  const char* name;
  double length;
  bool loop;
  double eventTime;
  double timeScale;
  float animatorSpeed;
  double frameSeconds;
  int frames;
  int expectedCalls;
  long firstFrame;  // the frame of the first call
};

class EventTimingTest : public AnimationEventsTest, public ::testing::WithParamInterface<EventTiming> {};

TEST_P(EventTimingTest, FiresOnceForEveryTimeThePlayheadPassesIt) {
  const EventTiming& c = GetParam();
  MakeAnimator(OneClip(c.length, c.loop, R"({"time": )" + std::to_string(c.eventTime) + R"(, "function": "StandUp"})"),
               &probe.gameObject());
  engine.time().SetTimeScale(c.timeScale);
  engine::Animator& animator = *probe.gameObject().GetComponent<engine::Animator>();
  animator.SetSpeed(c.animatorSpeed);
  RunFrames(c.frames, c.frameSeconds);
  // A wrong count ends the test here, so front() below is not reached with an empty list.
  ASSERT_EQ(probe.Count("StandUp"), c.expectedCalls);
  if (c.expectedCalls > 0) {
    EXPECT_EQ(probe.calls.front().frame, c.firstFrame);
  }
}

INSTANTIATE_TEST_SUITE_P(Clips, EventTimingTest,
                         ::testing::Values(
                             // 0.505 s lies between the 30th (0.5 s) and the 31st frame.
                             EventTiming{"AtItsTime", 1, false, 0.505, 1, 1, kFrame, 120, 1, 31},
                             EventTiming{"TimeScaleTwoHalvesTheWait", 1, false, 0.505, 2, 1, kFrame, 120, 1, 16},
                             EventTiming{"HalfSpeedDoublesIt", 1, false, 0.505, 1, 0.5f, kFrame, 120, 1, 61},
                             EventTiming{"TimeScaleAndSpeedTogether", 1, false, 0.505, 0.5, 4, kFrame, 120, 1, 16},
                             EventTiming{"TimeScaleZeroNeverGetsThere", 1, false, 0.505, 0, 1, kFrame, 120, 0, 0},
                             EventTiming{"AtTheStartFiresOnTheFirstFrame", 1, false, 0, 1, 1, kFrame, 30, 1, 1},
                             EventTiming{"AtTheEndOfAClipThatStops", 0.505, false, 0.505, 1, 1, kFrame, 120, 1, 31},
                             EventTiming{"EveryLoop", 0.25, true, 0.11, 1, 1, kFrame, 60, 4, 7},
                             EventTiming{"AtTheStartOfEveryLoop", 0.25, true, 0, 1, 1, kFrame, 61, 5, 1},
                             EventTiming{"ExactlyAtTheEndOfAFrameFiresOnce", 1, false, 0.5, 1, 1, 0.25, 4, 1, 2},
                             EventTiming{"LongFrameJumpsOverIt", 1, false, 0.1, 1, 1, 0.3, 3, 1, 1},
                             EventTiming{"LongFrameOverSeveralLoops", 0.1, true, 0.05, 1, 1, 0.3, 1, 3, 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// The JSON lists the later event first, so delivery in file order would give 2 before 1.
TEST_F(AnimationEventsTest, EventsPassedInOneFrameFireInTheirOrder) {
  MakeAnimator(OneClip(1, false, R"({"time": 0.2, "function": "PlayEffect", "intParameter": 2},
                                    {"time": 0.1, "function": "PlayEffect", "intParameter": 1})"),
               &probe.gameObject());
  RunFrames(1, 0.3);
  ASSERT_EQ(probe.calls.size(), 2u);
  EXPECT_EQ(probe.calls[0].what, "PlayEffect 1");
  EXPECT_EQ(probe.calls[1].what, "PlayEffect 2");
}

TEST_F(AnimationEventsTest, OperationsReceiveTheParameterOfTheirSignature) {
  auto& other = probe.gameObject().AddComponent<OtherReceiver>();
  MakeAnimator(OneClip(1, false, R"({"time": 0.1, "function": "PlayStepSound", "stringParameter": "yes"},
                                    {"time": 0.2, "function": "PlayEffect", "intParameter": 4},
                                    {"time": 0.3, "function": "SetVolume", "floatParameter": 0.5})"),
               &probe.gameObject());
  RunFrames(30);
  ASSERT_EQ(probe.calls.size(), 3u);
  EXPECT_EQ(probe.calls[0].what, "PlayStepSound yes");
  EXPECT_EQ(probe.calls[1].what, "PlayEffect 4");
  EXPECT_EQ(probe.calls[2].what, "SetVolume 0.500000");
  // Every component of the object that offers the operation receives it.
  EXPECT_EQ(other.effects, std::vector<int>{4});
}

// The object matches the registrations of both EventProbe and DerivedProbe; calling through each
// would raise derivedCalls to 2.
TEST_F(AnimationEventsTest, AnOperationDeclaredByABaseAndItsSubclassRunsOnce) {
  auto& derived = scene.CreateGameObject("Derived").AddComponent<DerivedProbe>();
  MakeAnimator(OneClip(1, false, R"({"time": 0.1, "function": "StartMovingToExit"})"), &derived.gameObject());
  RunFrames(30);
  EXPECT_EQ(derived.derivedCalls, 1);
  EXPECT_TRUE(derived.calls.empty());
}

// One 0.3 s frame passes both events, so the second is already due when the first one's hook
// switches the state. It must be dropped, not delivered late to the new state.
TEST_F(AnimationEventsTest, EventThatSwitchesTheStateEndsTheOldStatesEvents) {
  engine::Animator& animator = MakeAnimator(R"({
    "states": [{"name": "Drink", "clip": "drink"}, {"name": "Walk"}],
    "clips": [{"name": "drink", "length": 1, "events": [
      {"time": 0.1, "function": "StandUp"},
      {"time": 0.2, "function": "StartMovingToExit"}]}]
  })",
                                            &probe.gameObject());
  probe.onStandUp = [&](EventProbe&) { animator.Play("Walk"); };
  RunFrames(1, 0.3);
  EXPECT_EQ(probe.Count("StandUp"), 1);
  EXPECT_EQ(probe.Count("StartMovingToExit"), 0);
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, "Walk");
}

// The ten further frames would show an event that was only put off. PlayEffect has no intParameter
// here and would arrive as 0, hence the text "PlayEffect 0".
TEST_F(AnimationEventsTest, EventThatDisablesTheAnimatorStopsItThere) {
  engine::Animator& animator = MakeAnimator(OneClip(1, false, R"({"time": 0.1, "function": "StandUp"},
                                                                 {"time": 0.2, "function": "PlayEffect"})"),
                                            &probe.gameObject());
  probe.onStandUp = [&](EventProbe&) { animator.SetEnabled(false); };  // a door switching its animator off
  RunFrames(1, 0.3);
  RunFrames(10);
  EXPECT_EQ(probe.Count("StandUp"), 1);
  EXPECT_EQ(probe.Count("PlayEffect 0"), 0);
}

// The object goes away while its own event is being delivered, with a second event still due. The
// check reads the scene and not the probe, which no longer exists by then.
TEST_F(AnimationEventsTest, EventThatDestroysTheObjectIsSafe) {
  MakeAnimator(OneClip(1, false, R"({"time": 0.1, "function": "StandUp"},
                                    {"time": 0.2, "function": "PlayEffect"})"),
               &probe.gameObject());
  probe.onStandUp = [&](EventProbe& self) { engine.DestroyImmediate(self.gameObject()); };
  RunFrames(1, 0.3);
  RunFrames(2);
  EXPECT_TRUE(scene.roots().empty());
}

// Thirty frames are 0.5 s, so the 0.1 s loop passes the event about five times, yet one warning is
// expected. It must name both the operation and the object.
TEST_F(AnimationEventsTest, EventWithoutAReceiverIsLoggedOnce) {
  engine::GameObject& stranger = scene.CreateGameObject("Stranger");
  MakeAnimator(OneClip(0.1, true, R"({"time": 0.05, "function": "StandUp"})"), &stranger);
  RunFrames(30);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("StandUp"), std::string::npos);
  EXPECT_NE(warnings[0].find("Stranger"), std::string::npos);
}

// The exception must not leave RunFrame: the second event of the same frame is still delivered and
// the animator stays enabled.
TEST_F(AnimationEventsTest, AFailingOperationIsLoggedAndTheRestGoOn) {
  engine::Animator& animator = MakeAnimator(OneClip(1, false, R"({"time": 0.1, "function": "StandUp"},
                                                                 {"time": 0.2, "function": "PlayEffect"})"),
                                            &probe.gameObject());
  probe.onStandUp = [](EventProbe&) { throw std::runtime_error("no chair"); };
  RunFrames(1, 0.3);
  EXPECT_EQ(probe.Count("PlayEffect 0"), 1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no chair"), std::string::npos);
  EXPECT_TRUE(animator.isActiveAndEnabled());
}

}  // namespace
}  // namespace animtest

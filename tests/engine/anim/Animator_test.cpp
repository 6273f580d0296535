/*
 * Checks the animator's state machine: parameters, transitions, clip time, and what happens when a
 * controller is swapped or the animator is disabled. Most tests build an animator from the
 * character set, change parameters or speeds, run a number of frames and compare the current state
 * and its normalized time. Parameters are set between frames and transitions are taken while a
 * frame runs, so a test has to step before it can see their effect; Play and a controller swap
 * show at once. Normalized time is clip time divided by clip length, which the expected values are
 * worked out from.
 */
#include <gtest/gtest.h>

#include "AnimatorFixture.h"

namespace animtest {
namespace {

// A character's set: running both ways, a celebration from any state, a wave, a
// level check and a speed check.
const char* kCharacter = R"({
  "parameters": [
    {"name": "isRunning", "type": "Bool"},
    {"name": "RunMultiplier", "type": "Float", "default": 1},
    {"name": "level", "type": "Int", "default": 1},
    {"name": "upgrade", "type": "Trigger"},
    {"name": "wave", "type": "Trigger"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Run", "clip": "run", "speedParameter": "RunMultiplier"},
    {"name": "Idle", "clip": "idle"},
    {"name": "Cheer", "clip": "cheer"},
    {"name": "Wave", "clip": "cheer"},
    {"name": "High", "clip": "idle"},
    {"name": "Sprint", "clip": "run"}
  ],
  "transitions": [
    {"from": "AnyState", "to": "Cheer", "conditions": [{"parameter": "upgrade", "mode": "If"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "isRunning", "mode": "If"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]},
    {"from": "Run", "to": "Sprint", "conditions": [{"parameter": "RunMultiplier", "mode": "Greater", "threshold": 1.5}]},
    {"from": "Cheer", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Wave", "to": "Idle", "hasExitTime": true, "exitTime": 1},
    {"from": "Idle", "to": "Wave", "conditions": [{"parameter": "wave", "mode": "If"}]},
    {"from": "Idle", "to": "High", "conditions": [{"parameter": "level", "mode": "Equals", "threshold": 3}]}
  ],
  "clips": [
    {"name": "idle", "length": 1, "loop": true},
    {"name": "run", "length": 0.5, "loop": true},
    {"name": "cheer", "length": 0.505}
  ]
})";

// The jetpack set: other states, other defaults, no "level".
const char* kJetpack = R"({
  "parameters": [{"name": "isRunning", "type": "Bool", "default": true}],
  "states": [{"name": "Fly", "clip": "fly"}, {"name": "Hover"}],
  "transitions": [{"from": "Fly", "to": "Hover", "conditions": [{"parameter": "isRunning", "mode": "IfNot"}]}],
  "clips": [{"name": "fly", "length": 1, "loop": true}]
})";

// Gives an empty name for an animator without a controller.
std::string StateOf(const engine::Animator& animator) { return animator.GetCurrentAnimatorStateInfo().name; }

class AnimatorTest : public AnimatorFixture {};

// No frame runs here, so the values come from loading alone. The start is "Idle", the named
// default state, although "Run" is listed first. isRunning has no default in the file and starts
// false.
TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsAndKeepWhatIsSet) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  EXPECT_FALSE(animator.GetBool("isRunning"));
  EXPECT_FLOAT_EQ(animator.GetFloat("RunMultiplier"), 1.0f);
  EXPECT_EQ(animator.GetInteger("level"), 1);
  EXPECT_EQ(StateOf(animator), "Idle");

  animator.SetBool("isRunning", true);
  animator.SetFloat("RunMultiplier", 1.25f);
  animator.SetInteger("level", 2);
  EXPECT_TRUE(animator.GetBool("isRunning"));
  EXPECT_FLOAT_EQ(animator.GetFloat("RunMultiplier"), 1.25f);
  EXPECT_EQ(animator.GetInteger("level"), 2);
  // Correct names and types must not log anything.
  EXPECT_TRUE(warnings.empty());
}

// The name is misspelled on purpose. Its second use adds no warning, while the wrong type on a
// known parameter is a separate problem and brings the count to two. The frames afterwards show
// that neither call set off the transition to Run.
TEST_F(AnimatorTest, UnknownAndMistypedParametersAreLoggedOnceAndChangeNothing) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetBool("isRuning", true);
  animator.SetBool("isRuning", true);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("isRuning"), std::string::npos);

  animator.SetFloat("isRunning", 1);  // a Bool, not a Float
  EXPECT_EQ(warnings.size(), 2u);
  EXPECT_FALSE(animator.GetBool("isRunning"));
  RunFrames(2);
  EXPECT_EQ(StateOf(animator), "Idle");
}

TEST_F(AnimatorTest, BoolConditionsSwitchTheStateInTheFrameTheyAreSet) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  RunFrames(1);
  animator.SetBool("isRunning", true);
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Run");
  animator.SetBool("isRunning", false);
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Idle");
}

TEST_F(AnimatorTest, FloatAndIntConditionsCompareWithTheirThreshold) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetInteger("level", 2);
  RunFrames(2);
  EXPECT_EQ(StateOf(animator), "Idle");
  animator.SetInteger("level", 3);
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "High");

  // A second animator in the same scene; from here RunFrames steps both. 1.5 has an exact float
  // value, so the comparison with the threshold is not blurred by rounding, and Greater must leave
  // out the equal case.
  engine::Animator& runner = MakeAnimator(kCharacter);
  runner.SetBool("isRunning", true);
  runner.SetFloat("RunMultiplier", 1.5f);  // not greater than 1.5
  RunFrames(3);
  EXPECT_EQ(StateOf(runner), "Run");
  runner.SetFloat("RunMultiplier", 1.6f);
  RunFrames(1);
  EXPECT_EQ(StateOf(runner), "Sprint");
}

// The forty frames are about 0.67 s, enough for the 0.505 s clip to end and its exit time to lead
// back to Idle.
TEST_F(AnimatorTest, TriggerFiresOneTransitionAndIsConsumed) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetTrigger("upgrade");
  animator.SetTrigger("upgrade");  // set twice, still one celebration
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Cheer");
  // The celebration plays out and returns to Idle, where a trigger still set would
  // start it again at once.
  RunFrames(40);
  EXPECT_EQ(StateOf(animator), "Idle");
  RunFrames(5);
  EXPECT_EQ(StateOf(animator), "Idle");
}

// The trigger has no matching transition while in Run and must stay set. The way back takes one
// frame to reach Idle and another to reach Wave, so one frame does not run through both
// transitions.
TEST_F(AnimatorTest, TriggerWaitsUntilATransitionUsesIt) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetBool("isRunning", true);
  RunFrames(1);
  animator.SetTrigger("wave");  // only Idle waves
  RunFrames(3);
  EXPECT_EQ(StateOf(animator), "Run");
  animator.SetBool("isRunning", false);
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Idle");
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Wave");
}

TEST_F(AnimatorTest, ResetTriggerTakesBackATriggerNotYetUsed) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetTrigger("wave");
  animator.ResetTrigger("wave");
  RunFrames(3);
  EXPECT_EQ(StateOf(animator), "Idle");
}

TEST_F(AnimatorTest, ExitTimeLeavesAClipThatEndsInTheFrameItEnds) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetTrigger("upgrade");
  RunFrames(1);  // enters Cheer at its start
  // 0.505 s of clip: 30 frames are not enough, the 31st passes its end.
  RunFrames(30);
  EXPECT_EQ(StateOf(animator), "Cheer");
  // Thirty frames after entering, the time is 0.5 / 0.505, about 0.99.
  EXPECT_LT(animator.GetCurrentAnimatorStateInfo().normalizedTime, 1.0f);
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Idle");
}

// Comparing the current position with 0.5 would leave the loop as soon as "go" is set at 0.7 s.
// The exit time is a point that has to be crossed while the condition holds, and the next crossing
// is at 1.5 s: 82 frames end at 1.37 s, 92 at 1.53 s.
TEST_F(AnimatorTest, LoopingExitTimeFiresOnlyWhenTheLoopPassesIt) {
  engine::Animator& animator = MakeAnimator(R"({
    "parameters": [{"name": "go", "type": "Bool"}],
    "states": [{"name": "Loop", "clip": "loop"}, {"name": "Next"}],
    "transitions": [{"from": "Loop", "to": "Next", "hasExitTime": true, "exitTime": 0.5,
                     "conditions": [{"parameter": "go", "mode": "If"}]}],
    "clips": [{"name": "loop", "length": 1, "loop": true}]
  })");
  RunFrames(42);  // 0.7 s in: past this loop's half
  animator.SetBool("go", true);
  RunFrames(40);  // to 1.37 s
  EXPECT_EQ(StateOf(animator), "Loop");
  RunFrames(10);  // past 1.5 s
  EXPECT_EQ(StateOf(animator), "Next");
}

// The first of the 16 frames enters Cheer and the other 15 bring it to about 0.25 / 0.505 = 0.495.
// A restart would put the time back to the beginning, so a larger value than before shows that the
// clip went on.
TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartTheStateItLeadsTo) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetTrigger("upgrade");
  RunFrames(16);
  const float before = animator.GetCurrentAnimatorStateInfo().normalizedTime;
  animator.SetTrigger("upgrade");
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Cheer");
  EXPECT_GT(animator.GetCurrentAnimatorStateInfo().normalizedTime, before);
}

// Play takes effect without a frame. Given no time, it leaves the state already playing where it
// is; given a time of 0, it rewinds it. Fifteen frames of the 0.505 s clip make about 0.495, well
// above the 0.4 asked for.
TEST_F(AnimatorTest, PlaySwitchesAtOnceAndKeepsTheTimeOfTheStateItIsIn) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.Play("Wave");
  EXPECT_EQ(StateOf(animator), "Wave");
  RunFrames(15);
  const float halfway = animator.GetCurrentAnimatorStateInfo().normalizedTime;
  EXPECT_GT(halfway, 0.4f);
  animator.Play("Wave");
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, halfway);
  animator.Play("Wave", 0);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0);

  // An unknown state is logged by name and the current one stays.
  animator.Play("Dance");
  EXPECT_EQ(StateOf(animator), "Wave");
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Dance"), std::string::npos);
}

TEST_F(AnimatorTest, SpeedAndTheStatesSpeedParameterScaleItsClock) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetSpeed(2);
  RunFrames(15);  // a quarter second at double speed: half the idle loop
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);

  engine::Animator& runner = MakeAnimator(kCharacter);
  runner.SetBool("isRunning", true);
  // The multiplier may not go above 1.5 here, or the runner would move on to Sprint, which has no
  // speed parameter.
  runner.SetFloat("RunMultiplier", 1.5f);
  RunFrames(1);   // enters Run
  RunFrames(10);  // 1/6 s × 1.5 over a 0.5 s clip
  EXPECT_NEAR(runner.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
}

// Thirty frames at half scale are 0.25 s of the 1 s idle loop. At scale 0 nothing is added. With
// unscaled time the next thirty frames add their full 0.5 s, giving 0.75 although the scale is
// still 0. The tolerance allows for rounding summed over the frames.
TEST_F(AnimatorTest, GameTimeDrivesItAndATimeScaleOfZeroHoldsIt) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  engine.time().SetTimeScale(0.5);
  RunFrames(30);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-4f);
  engine.time().SetTimeScale(0);
  RunFrames(30);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.25f, 1e-4f);

  animator.SetUnscaledTime(true);  // an interface animation while the game is paused
  RunFrames(30);
  EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 1e-4f);
}

TEST_F(AnimatorTest, SwappingTheControllerStartsTheNewOneFresh) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  // Keeps a reference to the first controller so that it can be put back after the swap.
  const engine::AnimatorControllerRef normal = animator.runtimeAnimatorController();
  animator.SetInteger("level", 2);
  animator.SetBool("isRunning", true);
  RunFrames(1);
  ASSERT_EQ(StateOf(animator), "Run");

  animator.SetRuntimeAnimatorController(Controller(kJetpack));
  EXPECT_EQ(StateOf(animator), "Fly");
  EXPECT_TRUE(animator.GetBool("isRunning"));  // the jetpack set's own default
  EXPECT_FALSE(animator.HasParameter("level"));
  animator.SetBool("isRunning", false);
  RunFrames(1);
  EXPECT_EQ(StateOf(animator), "Hover");

  // Going back starts over too: level is 1 and not the 2 set before the swap, and the state is
  // Idle and not Run.
  animator.SetRuntimeAnimatorController(normal);
  EXPECT_EQ(StateOf(animator), "Idle");
  EXPECT_EQ(animator.GetInteger("level"), 1);
  EXPECT_FALSE(animator.GetBool("isRunning"));
}

// The counterpart of the swap: setting the same controller again must not reset state, time or
// parameters.
TEST_F(AnimatorTest, SettingTheControllerItPlaysChangesNothing) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetBool("isRunning", true);
  RunFrames(10);
  const auto before = animator.GetCurrentAnimatorStateInfo();
  animator.SetRuntimeAnimatorController(animator.runtimeAnimatorController());
  EXPECT_EQ(StateOf(animator), "Run");
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, before.normalizedTime);
  EXPECT_TRUE(animator.GetBool("isRunning"));
}

// The parameters return to their defaults when the object is switched off, not when it comes back;
// otherwise the level set in between would be lost. No frame runs after reactivation, so the state
// is still Idle although level 3 meets the condition for High.
TEST_F(AnimatorTest, DisablingReturnsToTheDefaultsUnlessTheStateIsKept) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  animator.SetBool("isRunning", true);
  RunFrames(1);
  animator.gameObject().SetActive(false);
  // A pooled customer gets its orders while parked: they are kept for its next outing.
  animator.SetInteger("level", 3);
  animator.gameObject().SetActive(true);
  EXPECT_EQ(StateOf(animator), "Idle");
  EXPECT_FALSE(animator.GetBool("isRunning"));
  EXPECT_EQ(animator.GetInteger("level"), 3);

  // Here the component is disabled and not its object, and the keep flag is set before that
  // happens.
  engine::Animator& kept = MakeAnimator(kCharacter);
  kept.SetKeepStateOnDisable(true);
  kept.SetBool("isRunning", true);
  RunFrames(1);
  kept.SetEnabled(false);
  RunFrames(5);
  kept.SetEnabled(true);
  EXPECT_EQ(StateOf(kept), "Run");
  EXPECT_TRUE(kept.GetBool("isRunning"));
}

TEST_F(AnimatorTest, DisabledAnimatorDoesNotMove) {
  engine::Animator& animator = MakeAnimator(kCharacter);
  // Without this, disabling would reset the state and the comparison of the times would say
  // nothing about standing still.
  animator.SetKeepStateOnDisable(true);
  RunFrames(6);
  const float before = animator.GetCurrentAnimatorStateInfo().normalizedTime;
  animator.SetEnabled(false);
  // Set while disabled, the trigger must not lead to Cheer in the frames that follow.
  animator.SetTrigger("upgrade");
  RunFrames(6);
  EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, before);
  EXPECT_EQ(StateOf(animator), "Idle");
}

// Three different calls and two frames share one warning, and the current state's name is empty
// instead of being an error.
TEST_F(AnimatorTest, WithoutAControllerItWarnsOnceAndDoesNothing) {
  engine::Animator& animator = scene.CreateGameObject("Empty").AddComponent<engine::Animator>();
  animator.SetBool("isRunning", true);
  animator.SetTrigger("upgrade");
  animator.Play("Run");
  RunFrames(2);
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(animator.controller(), nullptr);
  EXPECT_EQ(StateOf(animator), "");
}

}  // namespace
}  // namespace animtest

/*
 * Tests the player's character from the input to what it does in the shop. A finger or a key
 * steers it, and the tests read back the walked distance, the knob, the animator flags, the dust
 * and the sounds. Other tests switch its mode: the jetpack changes speed, models and hands, while
 * a phone call or a refill interrupts the mode and must return to the right one. A call also takes
 * the camera away, and the character cannot walk until the camera gives permission again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "CharacterFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/ObjectController.h"

namespace {

using namespace charactertest;
using pizzeria::CharacterType;
using pizzeria::SoundEffectName;

constexpr glm::vec2 kTouchStart{200, 300};

class MainCharacterTest : public CharacterFixture {
 protected:
  void SetUp() override {
    AddShop();
    Load();
    RunFrames(1);
  }

  // Puts a finger down at the touch start and moves it by `deflection`.
  void Press(glm::vec2 deflection) {
    // Down and move get a frame each: the first fixes the joystick's base at the touch start, the
    // second deflects the knob from there.
    Touches().QueueTouchDown(0, kTouchStart);
    RunFrames(1);
    Touches().QueueTouchMove(0, kTouchStart + deflection);
    RunFrames(1);
  }
  void Lift() {
    // The finger is lifted at the touch start, wherever it was moved to before; the character has
    // to stop whatever the position.
    Touches().QueueTouchUp(0, kTouchStart);
    RunFrames(1);
  }
  int CountOf(SoundEffectName name) {
    int count = 0;
    for (const auto& [played, option] : Sounds().played) count += played == name ? 1 : 0;
    return count;
  }
  // How far the character walks in one second of held joystick.
  float DistanceInOneSecond() {
    Press({0, 100});
    // Measured after the press, so the two frames of the touch itself do not add to the distance.
    const glm::vec3 before = CharacterPosition();
    RunFrames(60);
    const float distance = glm::length(CharacterPosition() - before);
    Lift();
    return distance;
  }
  glm::vec2 ScreenOf(const std::string& path) { return Get<engine::RectTransform>(path).screenPosition(); }
};

// The first two fields are in screen pixels, the last is a unit vector on the ground, where screen
// x becomes world x and screen y becomes world z. A deflection of (-30, 40) is 50 pixels long, so
// it stays within the knob's reach and gives the direction (-0.6, 0, 0.8).
struct DeflectionCase {
  glm::vec2 deflection;
  glm::vec2 knobOffset;
  glm::vec3 worldDirection;
  friend std::ostream& operator<<(std::ostream& out, const DeflectionCase& c) {
    return out << "deflection (" << c.deflection.x << ", " << c.deflection.y << ")";
  }
};

class JoystickTest : public MainCharacterTest, public ::testing::WithParamInterface<DeflectionCase> {};

// The knob stops 90 pixels from the base; any deflection walks at full speed.
TEST_P(JoystickTest, KnobIsHeldToItsReachAndTheCharacterWalksAtFullSpeed) {
  const DeflectionCase c = GetParam();
  Press(c.deflection);
  EXPECT_NEAR(ScreenOf("KnobBase").x, kTouchStart.x, 1e-3);
  EXPECT_NEAR(ScreenOf("KnobBase").y, kTouchStart.y, 1e-3);
  EXPECT_NEAR(ScreenOf("Knob").x, kTouchStart.x + c.knobOffset.x, 1e-3);
  EXPECT_NEAR(ScreenOf("Knob").y, kTouchStart.y + c.knobOffset.y, 1e-3);

  const glm::vec3 before = CharacterPosition();
  RunFrames(60);
  const glm::vec3 walked = CharacterPosition() - before;
  // Sixty frames are one second at the base speed of 1.7 units per second. The one-pixel case must
  // cover the same distance as the 300-pixel one.
  EXPECT_NEAR(walked.x, c.worldDirection.x * 1.7f, 0.01f);
  EXPECT_NEAR(walked.y, 0, 1e-4);
  EXPECT_NEAR(walked.z, c.worldDirection.z * 1.7f, 0.01f);
  EXPECT_TRUE(CharacterAnimator().GetBool("isRunning"));
}

INSTANTIATE_TEST_SUITE_P(Deflections, JoystickTest,
                         ::testing::Values(DeflectionCase{{300, 0}, {90, 0}, {1, 0, 0}},
                                           DeflectionCase{{1, 0}, {1, 0}, {1, 0, 0}},
                                           DeflectionCase{{0, -300}, {0, -90}, {0, 0, -1}},
                                           DeflectionCase{{-30, 40}, {-30, 40}, {-0.6f, 0, 0.8f}}));

TEST_F(MainCharacterTest, FacesTheDirectionItWalks) {
  Press({100, 0});
  // A yaw of 0 faces +z, so walking along +x is a yaw of 90.
  EXPECT_NEAR(Find("Player").transform().eulerAngles().y, 90, 0.01);
}

TEST_F(MainCharacterTest, LiftingTheFingerHidesTheJoystickAndStopsAtOnce) {
  Press({100, 0});
  RunFrames(5);
  Lift();
  const glm::vec3 stopped = CharacterPosition();
  // The joystick is hidden by moving it far off the screen, so the test looks for huge coordinates
  // and not for an inactive object.
  EXPECT_GT(ScreenOf("Knob").x, 1e9f);
  EXPECT_GT(ScreenOf("KnobBase").y, 1e9f);
  EXPECT_FALSE(Character().isCharacterMoving());
  EXPECT_FALSE(CharacterAnimator().GetBool("isRunning"));
  EXPECT_FLOAT_EQ(Get<engine::ParticleSystem>("Player/Dust").emission().rateOverTimeMultiplier, 0);
  RunFrames(10);
  // Compared exactly: there must be no glide after the finger is gone.
  EXPECT_EQ(CharacterPosition(), stopped);
}

TEST_F(MainCharacterTest, DustFliesOnlyWhileMoving) {
  Press({100, 0});
  EXPECT_FLOAT_EQ(Get<engine::ParticleSystem>("Player/Dust").emission().rateOverTimeMultiplier, 10);
}

TEST_F(MainCharacterTest, KeyboardSteersWhileNoFingerIsDown) {
  Touches().QueueKeyDown(engine::KeyCode::RightArrow);
  const glm::vec3 before = CharacterPosition();
  RunFrames(60);
  // One frame of walking is 1.7 / 60, about 0.028, so the tolerance allows for a frame lost or
  // gained around the key press.
  EXPECT_NEAR(CharacterPosition().x - before.x, 1.7f, 0.05f);
  Touches().QueueKeyUp(engine::KeyCode::RightArrow);
  RunFrames(1);
  EXPECT_FALSE(Character().isCharacterMoving());
}

TEST_F(MainCharacterTest, AFingerWinsOverTheKeyboard) {
  Touches().QueueKeyDown(engine::KeyCode::RightArrow);
  Press({0, 100});
  const glm::vec3 before = CharacterPosition();
  RunFrames(30);
  const glm::vec3 walked = CharacterPosition() - before;
  // The right arrow is still down, so movement along x would mean that the two inputs were added
  // together.
  EXPECT_NEAR(walked.x, 0, 1e-4);
  EXPECT_GT(walked.z, 0.8f);
}

TEST_F(MainCharacterTest, JetpackSoundsPlayOnlyInJetpackMode) {
  Press({100, 0});
  Lift();
  EXPECT_EQ(CountOf(SoundEffectName::JetpackBoost), 0);
  EXPECT_EQ(CountOf(SoundEffectName::JetpackBrake), 0);

  Character().IncreaseSpeed(true, false);
  Press({100, 0});
  EXPECT_EQ(CountOf(SoundEffectName::JetpackBoost), 1);
  RunFrames(5);
  // The boost belongs to setting off, so frames of steady flight must not play it again.
  EXPECT_EQ(CountOf(SoundEffectName::JetpackBoost), 1);
  Lift();
  EXPECT_EQ(CountOf(SoundEffectName::JetpackBrake), 1);
  EXPECT_EQ(Get<engine::AudioSource>("Player").clip().name, "");
}

struct SpeedCase {
  float playerSpeed;
  bool jetpack;
  float unitsPerSecond;
  friend std::ostream& operator<<(std::ostream& out, const SpeedCase& c) {
    return out << "player speed " << c.playerSpeed << (c.jetpack ? " with" : " without") << " the jetpack";
  }
};

class SpeedTest : public MainCharacterTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, CoversBaseSpeedTimesThePlayerSpeedFeature) {
  const SpeedCase c = GetParam();
  Character().UpdateSpeed(c.playerSpeed);
  if (c.jetpack) Character().IncreaseSpeed(true, false);
  EXPECT_NEAR(DistanceInOneSecond(), c.unitsPerSecond, 0.01f);
  // The jetpack's animation set starts from its own defaults.
  if (!c.jetpack) {
    EXPECT_FLOAT_EQ(CharacterAnimator().GetFloat("RunMultiplier"), c.playerSpeed);
  }
}

// The factors multiply: 1.7 by 1.5 is 2.55, and the jetpack doubles that to 5.1.
INSTANTIATE_TEST_SUITE_P(Speeds, SpeedTest,
                         ::testing::Values(SpeedCase{1.0f, false, 1.7f}, SpeedCase{1.5f, false, 2.55f},
                                           SpeedCase{1.5f, true, 5.1f}));

TEST_F(MainCharacterTest, LeavingTheJetpackRestoresSpeedStackAndModels) {
  const glm::vec3 hands = Find("Player/Hands").transform().localPosition();
  Character().UpdateSpeed(1.5f);
  Character().IncreaseSpeed(true, false);
  EXPECT_EQ(Character().characterType(), CharacterType::Jetpack);
  // GetSpeed is the base speed of the mode, 1.7 doubled. The player speed of 1.5 is not part of it
  // and only shows in the distance walked.
  EXPECT_FLOAT_EQ(Character().GetSpeed(), 3.4f);
  EXPECT_TRUE(Find("Player/Jetpack").activeSelf());
  EXPECT_FALSE(Find("Player/Body").activeSelf());
  EXPECT_TRUE(Get<engine::AudioSource>("Player").enabled());
  EXPECT_EQ(Find("Player/Hands").transform().localPosition(), glm::vec3(0, 0.9f, 0.56f));

  Character().IncreaseSpeed(false, false);
  EXPECT_EQ(Character().characterType(), CharacterType::Normal);
  EXPECT_FLOAT_EQ(Character().GetSpeed(), 1.7f);
  EXPECT_TRUE(Find("Player/Body").activeSelf());
  EXPECT_FALSE(Find("Player/Jetpack").activeSelf());
  EXPECT_FALSE(Get<engine::AudioSource>("Player").enabled());
  EXPECT_EQ(Find("Player/Hands").transform().localPosition(), hands);
  // The default animation set starts over: the speed feature is given to it again.
  EXPECT_FLOAT_EQ(CharacterAnimator().GetFloat("RunMultiplier"), 1.5f);
}

TEST_F(MainCharacterTest, CapacityBonusDoublesTheFeatureCapacity) {
  Character().UpdateCapacity(10);
  EXPECT_EQ(Character().maxCapacity(), 10);
  Character().IncreaseCapacity(true);
  EXPECT_EQ(Character().maxCapacity(), 20);
  // The bonus doubles the latest feature value and does not build on the doubled one: 12 becomes
  // 24, and switching the bonus off gives back 12.
  Character().UpdateCapacity(12);
  EXPECT_EQ(Character().maxCapacity(), 24);
  Character().IncreaseCapacity(false);
  EXPECT_EQ(Character().maxCapacity(), 12);
  Character().UpdateCapacity(7.9f);
  // The fraction is cut off, not rounded, so 7.9 gives 7.
  EXPECT_EQ(Character().maxCapacity(), 7);
}

TEST_F(MainCharacterTest, JetpackEndingDuringACallEndsTheCallInNormalMode) {
  int answered = 0;
  Character().SetPhoneAnswered([&answered] { ++answered; });
  Character().IncreaseSpeed(true, true);
  // The call should start with the camera free, so any focus begun by the jetpack is left to
  // finish first.
  SettleCamera();
  Character().PhoneAnimationStart(CharacterPosition() + glm::vec3(-1, 0, 0));
  EXPECT_EQ(Character().characterType(), CharacterType::Phone);
  EXPECT_TRUE(Find("Player/Handset").activeSelf());
  EXPECT_FALSE(Find("Player/Hands").activeSelf());
  // The point to look at is one unit towards -x, which is a yaw of 270.
  EXPECT_NEAR(Find("Player").transform().eulerAngles().y, 270, 0.01);
  EXPECT_EQ(CountOf(SoundEffectName::PhoneTalking), 1);

  Character().IncreaseSpeed(false, false);  // the bonus runs out
  // Losing the bonus during a call only changes the mode to come back to. The phone stays in use
  // until PhoneAnimationEnd, which then picks Normal and the plain speed.
  EXPECT_EQ(Character().characterType(), CharacterType::Phone);
  Character().PhoneAnimationEnd();
  EXPECT_EQ(answered, 1);
  EXPECT_EQ(Character().characterType(), CharacterType::Normal);
  EXPECT_FLOAT_EQ(Character().GetSpeed(), 1.7f);
  EXPECT_TRUE(Find("Player/Hands").activeSelf());
  EXPECT_TRUE(Find("Player/Body").activeSelf());
  EXPECT_FALSE(Find("Player/Jetpack").activeSelf());
}

TEST_F(MainCharacterTest, ACallDuringTheJetpackEndsBackInTheJetpack) {
  Character().IncreaseSpeed(true, false);
  Character().PhoneAnimationStart(CharacterPosition() + glm::vec3(0, 0, 1));
  Character().PhoneAnimationEnd();
  EXPECT_EQ(Character().characterType(), CharacterType::Jetpack);
  EXPECT_FLOAT_EQ(Character().GetSpeed(), 3.4f);
}

TEST_F(MainCharacterTest, TheCallHoldsTheCharacterWhileTheCameraIsAway) {
  Character().PhoneAnimationStart(CharacterPosition() + glm::vec3(0, 0, 1));
  const glm::vec3 before = CharacterPosition();
  Press({100, 0});
  // Two seconds fall inside the camera's absence, so the held joystick must move nothing yet.
  RunFrames(120);
  EXPECT_EQ(CharacterPosition(), before);
  EXPECT_FALSE(CharacterAnimator().GetBool("isRunning"));
  // Together with the two seconds above this makes about 5.5 s, past the 5 s that the focus and
  // its two moves take.
  RunSeconds(3.5);  // the 4 s focus and its two half-second moves are over
  EXPECT_TRUE(CameraHandler().MainCharacterMovePermission());
  RunFrames(10);
  // The finger was never lifted, so the walk begins without a new touch.
  EXPECT_GT(CharacterPosition().x, before.x);
}

TEST_F(MainCharacterTest, AFingerPutDownWhileTheCameraIsAwaySteersFromWhereItTouched) {
  Press({100, 0});
  Lift();
  Character().PhoneAnimationStart(CharacterPosition() + glm::vec3(0, 0, 1));
  const glm::vec2 secondStart{500, 900};
  Touches().QueueTouchDown(0, secondStart);
  RunSeconds(1);
  Touches().QueueTouchMove(0, secondStart + glm::vec2(0, -50));
  RunSeconds(4);
  ASSERT_TRUE(CameraHandler().MainCharacterMovePermission());
  const glm::vec3 before = CharacterPosition();
  RunFrames(30);
  const glm::vec3 walked = CharacterPosition() - before;
  // Measured from the old touch start (200, 300), the finger at (500, 850) would send the
  // character towards +x and +z. Walking straight along -z shows that the second touch set a new
  // base.
  EXPECT_NEAR(walked.x, 0, 1e-4);
  EXPECT_LT(walked.z, -0.8f);
  EXPECT_NEAR(ScreenOf("KnobBase").x, secondStart.x, 1e-3);
  // Fifty pixels are within the knob's reach of 90, so the knob sits under the finger at y 850.
  EXPECT_NEAR(ScreenOf("Knob").y, secondStart.y - 50, 1e-3);
}

TEST_F(MainCharacterTest, RefillKeepsTheNormalModelAndReturnsToTheModeBefore) {
  Character().IncreaseSpeed(true, false);
  Character().RefillAnimationStart(3, CharacterPosition() + glm::vec3(0, 0, -1));
  // The refill begins in jetpack mode but is shown with the normal model. The mode before it has
  // to be remembered, since RefillAnimationEnd must bring the jetpack back.
  EXPECT_EQ(Character().characterType(), CharacterType::Normal);
  EXPECT_TRUE(CharacterAnimator().GetBool("isRefillActive"));
  EXPECT_EQ(CharacterAnimator().GetCurrentAnimatorStateInfo().IsName("Refill"), true);
  EXPECT_FALSE(Find("Player/Hands").activeSelf());
  EXPECT_TRUE(CameraHandler().isFocusing());

  Character().RefillAnimationEnd();
  EXPECT_FALSE(CharacterAnimator().GetBool("isRefillActive"));
  EXPECT_TRUE(Find("Player/Hands").activeSelf());
  EXPECT_EQ(Character().characterType(), CharacterType::Jetpack);
}

TEST_F(MainCharacterTest, MoneyStreamTurnsTowardsThePad) {
  Character().StartMoneyAnimation(Find("Oven").transform());
  EXPECT_TRUE(Find("Player/Money").activeSelf());
  // From the character at (10, 10) to the oven at (-10, -10) the direction is (-20, -20) in x and
  // z, halfway between -z at 180 and -x at 270, which is 225.
  EXPECT_NEAR(Find("Player/Money").transform().eulerAngles().y, 225, 0.01);
  Character().StopMoneyAnimation();
  EXPECT_FALSE(Find("Player/Money").activeSelf());
}

TEST_F(MainCharacterTest, ClimbingTakesOneSecondAndIgnoresTheJoystick) {
  const glm::vec3 top = kStart + glm::vec3(0, 2, 3);
  Character().ClimbTheStairs(top);
  Character().ClimbTheStairs(kStart + glm::vec3(5, 0, 0));  // dropped: a climb runs
  Press({300, 0});
  // With the two frames of the press this is a little over half of the one-second climb.
  RunSeconds(0.5);
  EXPECT_TRUE(Character().isClimbing());
  // The top has the same x as the start, while both the joystick and the dropped second climb pull
  // towards +x. An unchanged x rules out both.
  EXPECT_NEAR(CharacterPosition().x, kStart.x, 1e-4);
  EXPECT_TRUE(CharacterAnimator().GetBool("isRunning"));
  Lift();
  // The two waits and the three touch frames add up to about 1.1 s, just past the end of the
  // climb.
  RunSeconds(0.55);
  EXPECT_FALSE(Character().isClimbing());
  EXPECT_NEAR(glm::length(CharacterPosition() - top), 0, 0.1f);
}

struct StepCase {
  std::string isLeft;
  SoundEffectName sound;
};

class StepSoundTest : public MainCharacterTest, public ::testing::WithParamInterface<StepCase> {};

// The text is matched exactly, capitals included: "yes" plays the left step, and other text, such
// as "Yes", falls through to the right one.
TEST_P(StepSoundTest, OnlyYesIsTheLeftFoot) {
  Character().PlayStepSound(GetParam().isLeft);
  ASSERT_EQ(Sounds().played.size(), 1u);
  EXPECT_EQ(Sounds().played[0].first, GetParam().sound);
}

INSTANTIATE_TEST_SUITE_P(Feet, StepSoundTest,
                         ::testing::Values(StepCase{"yes", SoundEffectName::StepL},
                                           StepCase{"no", SoundEffectName::StepR},
                                           StepCase{"Yes", SoundEffectName::StepR},
                                           StepCase{"", SoundEffectName::StepR}));

}  // namespace

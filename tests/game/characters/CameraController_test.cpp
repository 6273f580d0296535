/*
 * Runs a loaded shop scene and checks where the camera is, how it is turned and how large its view
 * is while it follows the player or focuses elsewhere. A focus request takes the camera to a
 * target, holds it there and brings it back, and the character may not move until the return is
 * over. The fixture loads the scene and runs one frame before each test. The tests then advance
 * simulated time and read the camera at moments on either side of each phase change.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "CharacterFixture.h"
#include "engine/render/Camera.h"

namespace {

using namespace charactertest;
using pizzeria::CameraStates;

constexpr glm::vec3 kStation{-5, 0, 20};

// Maps an angle above 180 to its negative equal, so 359.9 becomes -0.1 and compares as close to 0
// instead of almost a full turn away.
float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

class CameraControllerTest : public CharacterFixture {
 protected:
  void SetUp() override {
    AddShop();
    Load();
    RunFrames(1);
  }
  glm::vec3 CameraPosition() { return Find("Camera").transform().position(); }
  glm::vec3 CameraAngles() {
    const glm::vec3 e = Find("Camera").transform().eulerAngles();
    return {SignedAngle(e.x), SignedAngle(e.y), SignedAngle(e.z)};
  }
  float Size() { return Get<engine::Camera>("Camera").orthographicSize(); }
  // The tolerance bounds the length of the whole difference vector, not each component. It is in
  // world units for positions and in degrees for angles.
  void Near(glm::vec3 actual, glm::vec3 expected, float tolerance) {
    EXPECT_NEAR(glm::length(actual - expected), 0, tolerance)
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ")";
  }
};

TEST_F(CameraControllerTest, FollowsAtTheOffsetItStartedWith) {
  Near(CameraPosition(), kStart + kCameraOffset, 1e-4f);
  Teleport("Player", kStart + glm::vec3(3, 0, -2));
  // One frame is enough for the full move, so the follow has no lag to wait for.
  RunFrames(1);
  Near(CameraPosition(), kStart + glm::vec3(3, 0, -2) + kCameraOffset, 1e-4f);
  EXPECT_FLOAT_EQ(Size(), 7);
  EXPECT_EQ(Get<engine::Camera>("Camera").clearFlags(), engine::CameraClearFlags::SolidColor);
}

// Out in 0.5 s, 2 s on the target, back in 0.5 s: the character waits 3 s.
TEST_F(CameraControllerTest, FocusOfTwoSecondsHoldsTheCharacterForThree) {
  const double requested = Now();
  // Times count from the request, not from the previous stop, so frame overshoot does not add up
  // across the calls.
  auto runTo = [&](double seconds) { RunSeconds(requested + seconds - Now()); };
  CameraHandler().FocusTrigger(kStation, 2, 0, 5, 0);
  EXPECT_FALSE(CameraHandler().MainCharacterMovePermission());
  runTo(0.25);
  EXPECT_EQ(CameraHandler().state(), CameraStates::Focus);
  // Halfway through the move out the size must still be well above 5, which shows a gradual zoom
  // from 7 and not a jump.
  EXPECT_GT(Size(), 5.5f);
  runTo(0.52);
  Near(CameraPosition(), kStation + kCameraOffset, 1e-3f);
  EXPECT_FLOAT_EQ(Size(), 5);
  Near(CameraAngles(), {45, 0, 0}, 1e-3f);

  // The hold ends at 0.5 + 2 = 2.5 s, so 2.47 and 2.53 bracket the change to ComeBack.
  runTo(2.47);
  EXPECT_EQ(CameraHandler().state(), CameraStates::Focus);
  Near(CameraPosition(), kStation + kCameraOffset, 1e-3f);
  runTo(2.53);
  EXPECT_EQ(CameraHandler().state(), CameraStates::ComeBack);
  runTo(2.95);
  EXPECT_FALSE(CameraHandler().MainCharacterMovePermission());
  EXPECT_TRUE(CameraHandler().isFocusing());
  runTo(3.02);
  EXPECT_TRUE(CameraHandler().MainCharacterMovePermission());
  EXPECT_FALSE(CameraHandler().isFocusing());
  Near(CameraAngles(), {45, 0, 0}, 1e-4f);
  EXPECT_FLOAT_EQ(Size(), 7);
  Near(CameraPosition(), kStart + kCameraOffset, 1e-3f);
}

TEST_F(CameraControllerTest, ASecondRequestDuringAFocusIsDropped) {
  CameraHandler().FocusTrigger(kStation, 2, 0, 5, 0);
  RunSeconds(1);
  CameraHandler().FocusTrigger(kStart + glm::vec3(20, 0, 0), 6, 30, 3, 10);
  RunSeconds(0.5);
  // At 1.5 s the first focus is still holding. Had the second request been taken, the target, the
  // angle and the size would all differ.
  Near(CameraPosition(), kStation + kCameraOffset, 1e-3f);
  EXPECT_FLOAT_EQ(Size(), 5);
  RunSeconds(1.55);  // 3.05 s after the first request
  EXPECT_TRUE(CameraHandler().MainCharacterMovePermission());
  // Once it follows again, a new request is taken.
  CameraHandler().FocusTrigger(kStation, 1, 0, 5, 0);
  EXPECT_TRUE(CameraHandler().isFocusing());
}

TEST_F(CameraControllerTest, AngleYCirclesAroundTheTargetAndComesBackToTheDefaultOffset) {
  CameraHandler().FocusTrigger(kStation, 2, 30, 5, 0);
  RunSeconds(0.55);
  // Turning the offset about the vertical axis keeps its height and length, so the pitch stays 45
  // and only the yaw becomes 30.
  const glm::vec3 turned = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)) * kCameraOffset;
  Near(CameraPosition(), kStation + turned, 1e-3f);
  Near(CameraAngles(), {45, 30, 0}, 1e-3f);
  // The camera still looks at the target.
  const glm::vec3 toTarget = glm::normalize(kStation - CameraPosition());
  Near(Find("Camera").transform().forward(), toTarget, 1e-3f);

  RunSeconds(2.5);
  EXPECT_TRUE(CameraHandler().MainCharacterMovePermission());
  Near(CameraHandler().initialOffset(), CameraHandler().defaultInitialOffset(), 1e-5f);
  Near(CameraPosition(), kStart + kCameraOffset, 1e-3f);
  Near(CameraAngles(), {45, 0, 0}, 1e-4f);
}

TEST_F(CameraControllerTest, ClimbingStairsDoesNotRaiseTheCamera) {
  const glm::vec3 top = kStart + glm::vec3(0, 3, 4);
  Character().ClimbTheStairs(top);
  RunSeconds(1.1);
  ASSERT_FALSE(Character().isClimbing());
  // The expected height uses kStart.y although the character now stands 3 units higher; x and z
  // still follow.
  Near(CameraPosition(), glm::vec3(top.x, kStart.y, top.z) + kCameraOffset, 1e-3f);
}

TEST_F(CameraControllerTest, JetpackBonusFocusesOnTheCharacter) {
  Character().IncreaseSpeed(true, true);
  EXPECT_TRUE(CameraHandler().isFocusing());
  RunSeconds(0.6);
  EXPECT_FLOAT_EQ(Size(), 5);
  // 0.6 + 2.45 = 3.05 s, just past the 3 s that a two second focus takes.
  RunSeconds(2.45);
  EXPECT_TRUE(CameraHandler().MainCharacterMovePermission());
}

}  // namespace

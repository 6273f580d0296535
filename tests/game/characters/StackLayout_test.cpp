#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/trigonometric.hpp>

#include "CharacterFixture.h"
#include "game/characters/ObjectController.h"

namespace {

using namespace charactertest;

constexpr glm::vec2 kTouchStart{200, 300};

float SignedAngle(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

class StackLayoutTest : public CharacterFixture {
 protected:
  void LoadShop(int capacity, int ovenKind = 0) {
    AddShop(capacity, ovenKind);
    Load();
    RunFrames(1);
  }
  const pizzeria::ObjectController& Item(int index) {
    return *Character().carryingObjects().at(index).StackObjectHandler->GetComponent<pizzeria::ObjectController>();
  }
  void Run() {
    Touches().QueueTouchDown(0, kTouchStart);
    RunFrames(1);
    Touches().QueueTouchMove(0, kTouchStart + glm::vec2(0, 100));
    RunFrames(1);
  }
  void Stop() {
    Touches().QueueTouchUp(0, kTouchStart);
    RunFrames(1);
  }
};

// A running character bends its stack along a circle of radius 10 that touches the
// stack's foot and curves towards +x. The circle holds as many slots of the bottom
// item as fit round it whole; item i sits i + 1 slots up the circle and leans back by
// the angle between its slot and the first one, so that it rests along the arc.
TEST_F(StackLayoutTest, RunningBendsTheStackAlongTheArc) {
  constexpr float kRadius = 10;
  constexpr float kSlot = 0.1f * 3;  // a pizza is 0.1 high, three times that apart
  LoadShop(5);
  LoadPizzas(5);
  ASSERT_EQ(Character().carriedCount(), 5);
  Run();
  RunFrames(20);
  // The shakes have ended: each item rests on its place of the arc.
  const double slots = std::floor(2 * glm::pi<double>() * kRadius / kSlot);
  const double apart = 2 * glm::pi<double>() / slots;
  for (int i = 0; i < 5; ++i) {
    const engine::Transform& item = Item(i).gameObject().transform();
    const double angle = apart * (i + 1);
    EXPECT_NEAR(item.localPosition().x, kRadius * (1 - std::cos(angle)), 2e-4) << "item " << i;
    EXPECT_NEAR(item.localPosition().y, kRadius * std::sin(angle), 2e-4) << "item " << i;
    EXPECT_NEAR(item.localPosition().z, 0, 1e-5) << "item " << i;
    EXPECT_NEAR(SignedAngle(item.localEulerAngles().z), -glm::degrees(apart * i), 0.01) << "item " << i;
    EXPECT_NEAR(SignedAngle(item.localEulerAngles().x), 0, 1e-3) << "item " << i;
    EXPECT_NEAR(SignedAngle(item.localEulerAngles().y), 0, 1e-3) << "item " << i;
  }
}

TEST_F(StackLayoutTest, StoppingStraightensTheStack) {
  LoadShop(5);
  LoadPizzas(5);
  Run();
  RunFrames(20);
  Stop();
  RunFrames(20);
  for (int i = 0; i < 5; ++i) {
    const engine::Transform& item = Item(i).gameObject().transform();
    EXPECT_NEAR(item.localPosition().x, 0, 1e-5) << "item " << i;
    EXPECT_NEAR(item.localPosition().y, 0.3f * static_cast<float>(i + 1), 1e-4) << "item " << i;
    EXPECT_NEAR(SignedAngle(item.localEulerAngles().z), 0, 1e-3) << "item " << i;
  }
}

TEST_F(StackLayoutTest, FullStackShowsTheSignAboveItFacingTheCamera) {
  LoadShop(3);
  LoadPizzas(2);
  EXPECT_FALSE(Find("Player/Full").activeSelf());
  LoadPizzas(3);
  ASSERT_EQ(Character().carriedCount(), 3);
  const auto& sign = Find("Player/Full");
  EXPECT_TRUE(sign.activeSelf());
  EXPECT_NEAR(sign.transform().localPosition().y, 0.3f * 3 + 0.7f, 1e-4);
  // The camera stands behind the character (towards -z): the sign turns round.
  EXPECT_NEAR(sign.transform().eulerAngles().y, 180, 0.5);
  EXPECT_NEAR(sign.transform().eulerAngles().x, 0, 1e-3);

  Character().UpdateCapacity(10);  // the feature makes room
  RunFrames(1);
  EXPECT_FALSE(sign.activeSelf());
}

TEST_F(StackLayoutTest, ItemsCaughtInFlightByACallLandAfterIt) {
  LoadShop(5);
  RunFrames(10, kStepFrame);
  Teleport("Player", kOvenPosition);
  for (int frame = 0; frame < 100 && Character().carriedCount() < 2; ++frame) RunFrames(1, kStepFrame);
  Teleport("Player", kStart);
  ASSERT_TRUE(Item(1).isMovingNow());
  Character().PhoneAnimationStart(kStart + glm::vec3(0, 0, 1));
  RunFrames(5);
  Character().PhoneAnimationEnd();
  RunFrames(20);
  for (int i = 0; i < 2; ++i) {
    const engine::Transform& item = Item(i).gameObject().transform();
    EXPECT_NEAR(glm::length(item.localPosition() - glm::vec3(0, 0.3f * static_cast<float>(i + 1), 0)), 0, 1e-4)
        << "item " << i;
  }
}

TEST_F(StackLayoutTest, AFullStackOfTrashShowsNoSign) {
  LoadShop(3, static_cast<int>(pizzeria::ObjectType::Trash));
  LoadPizzas(3);
  ASSERT_GE(Character().carriedCount(), 3);
  ASSERT_EQ(Character().activeObjectType(), pizzeria::ObjectType::Trash);
  EXPECT_FALSE(Find("Player/Full").activeSelf());
}

}  // namespace

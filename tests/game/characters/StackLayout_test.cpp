#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include <glm/geometric.hpp>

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

struct BendCase {
  int index;
  glm::vec3 position;
  float tilt;  // z angle in degrees, negative leaning towards +x
  friend std::ostream& operator<<(std::ostream& out, const BendCase& c) { return out << "item " << c.index; }
};

class RunningBendTest : public StackLayoutTest, public ::testing::WithParamInterface<BendCase> {};

// Five pizzas 0.1 high (slot 0.3): 209 slots fit on the circle of radius 10, 1.72° apart.
TEST_P(RunningBendTest, RunningBendsFivePizzasAlongTheArc) {
  const BendCase c = GetParam();
  LoadShop(5);
  LoadPizzas(5);
  ASSERT_EQ(Character().carriedCount(), 5);
  Run();
  RunFrames(20);
  // The shakes have ended: each item rests on its place of the arc.
  const engine::Transform& item = Item(c.index).gameObject().transform();
  EXPECT_NEAR(item.localPosition().x, c.position.x, 2e-4);
  EXPECT_NEAR(item.localPosition().y, c.position.y, 2e-4);
  EXPECT_NEAR(item.localPosition().z, 0, 1e-5);
  EXPECT_NEAR(SignedAngle(item.localEulerAngles().z), c.tilt, 0.01);
  EXPECT_NEAR(SignedAngle(item.localEulerAngles().x), 0, 1e-3);
  EXPECT_NEAR(SignedAngle(item.localEulerAngles().y), 0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(FivePizzas, RunningBendTest,
                         ::testing::Values(BendCase{0, {0.00452f, 0.30064f, 0}, 0.0f},
                                           BendCase{1, {0.01807f, 0.60107f, 0}, -1.72249f},
                                           BendCase{4, {0.11275f, 1.49749f, 0}, -6.88995f}));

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

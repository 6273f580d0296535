#include <cmath>

#include <gtest/gtest.h>

#include "AutoplayFixture.h"

namespace autoplaytest {
namespace {

class AutoplayRunTest : public AutoplayFixture {
 protected:
  // A kitchen behind a wall and a counter in front of it, the character between.
  void BuildKitchenAndCounter(int capacity) {
    AddFloor();
    AddWall("Wall", {-1.5f, 0, 2}, {9, 2, 0.5f});
    AddSource("Kitchen", {0, 0, 5});
    AddCounter("Counter", {4, 0, -4}, 0, 6);
    AddPlayer({-3, 0, -2}, capacity);
    Start();
  }
};

TEST_F(AutoplayRunTest, FetchesPizzasAroundTheWallAndStocksTheCounter) {
  BuildKitchenAndCounter(4);
  RunSeconds(40);
  // The counter holds its full room of pizzas, all carried by the bot's walks.
  EXPECT_EQ(static_cast<int>(StationAt("Counter").receivingObjects().size()), 6);
  EXPECT_GE(Bot().goalsChosen(pizzeria::AutoplayGoalKind::PickUp), 2);
  EXPECT_GE(Bot().goalsChosen(pizzeria::AutoplayGoalKind::Drop), 2);
  // Nothing wants pizzas any more: it waits loaded up at the kitchen.
  EXPECT_EQ(Character().carriedCount(), 4);
  EXPECT_GT(engine.System<pizzeria::ItemInvariantCheck>().checkedFrames(), 2000);
}

TEST_F(AutoplayRunTest, WithoutAnyCounterItLoadsUpAtTheKitchen) {
  AddFloor();
  AddSource("Kitchen", {0, 0, 5});
  AddPlayer({0, 0, -4}, 3);
  Start();
  RunSeconds(10);
  EXPECT_EQ(Character().carriedCount(), 3);
  EXPECT_LT(Flat(CharacterPosition(), {0, 0, 5}), 1.0f);
}

TEST_F(AutoplayRunTest, AWalkThatFirstLeadsAwayFromTheTargetIsNoJam) {
  // A deep pocket open at the back; the kitchen lies in front of it. The way out takes
  // longer than the bot's patience with a walk that gains nothing on the straight line.
  AddFloor({20, 0.1f, 24});
  AddWall("Front", {0, 0, -3}, {8.5f, 2, 0.5f});
  AddWall("Left", {-4, 0, 2.5f}, {0.5f, 2, 11});
  AddWall("Right", {4, 0, 2.5f}, {0.5f, 2, 11});
  AddSource("Kitchen", {0, 0, -8});
  AddPlayer({0, 0, -1}, 3);
  Start();
  RunSeconds(25);
  EXPECT_EQ(Character().carriedCount(), 3);
  // In the kitchen's zone (2 by 2 round its middle).
  EXPECT_LT(std::abs(CharacterPosition().x), 1.0f);
  EXPECT_LT(std::abs(CharacterPosition().z + 8), 1.0f);
}

TEST_F(AutoplayRunTest, SwitchedOffItLiftsTheFingerAndTheCharacterStops) {
  BuildKitchenAndCounter(4);
  RunSeconds(1);
  Bot().SetEnabled(false);
  RunFrames(2);
  const glm::vec3 stopped = CharacterPosition();
  RunSeconds(2);
  EXPECT_LT(Flat(CharacterPosition(), stopped), 1e-4f);
  EXPECT_EQ(engine.System<engine::Input>().touchCount(), 0);
}

}  // namespace
}  // namespace autoplaytest

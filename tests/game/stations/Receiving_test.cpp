/*
 * Checks how items pass into a receiving station through its zone, and that an animation event can
 * switch a chef's loop. An oven makes pizzas, a carrier of capacity 3 fetches them and stands in
 * the counter's zone, and the counter stacks them or refuses. The zone is also asked directly
 * which station would serve or accept an item, with null as the answer when there is no room.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "game/characters/StandingCarrier.h"
#include "game/stations/GetSetController.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::ObjectType;

constexpr glm::vec3 kOutside{30, 0, 30};

class ReceivingTest : public ShopFixture {
 protected:
  // Only queues the objects; the test calls Load afterwards. Carrier and counter both hold 3, so
  // one full trip fills the counter exactly.
  void AddOvenAndCounter(bool receives) {
    Add(Station("Oven", "ConeStationController", {10, 0, 0},
                {{"_isServingStation", true}, {"_operationSpeed", 0.001}, {"_maxCapacityForServingArea", 50}}));
    Add(Zone("OvenZone", "Server", "Oven", {10, 0, 0}));
    Add(Station("Counter", "ShelfStation", {0, 0, 0},
                {{"ReceivedProductType", static_cast<int>(ObjectType::Pizza)},
                 {"_isReceivingStation", receives},
                 {"_maxCapacityForReceivingArea", 3}}));
    Add(Zone("CounterZone", "Receiver", "Counter", {0, 0, 0}));
    Add(Carrier("Carrier", kOutside, 3));
  }
  pizzeria::StandingCarrier& Hands() { return Get<pizzeria::StandingCarrier>("Carrier"); }
  ShelfStation& Counter() { return Get<ShelfStation>("Counter"); }
  // Checks the fetch but not the handover, since a refusing counter must leave all 3 items with
  // the carrier.
  void FetchAndBring() {
    Teleport("Carrier", {10, 0, 0});
    RunSeconds(0.5);
    ASSERT_EQ(Hands().carriedCount(), 3);
    Teleport("Carrier", {0, 0, 0});
    RunSeconds(0.6);
  }
};

TEST_F(ReceivingTest, StacksReceivedItemsFromOneSlotAboveItsArea) {
  AddOvenAndCounter(true);
  Load();
  FetchAndBring();
  const auto& stack = Counter().receivingObjects();
  ASSERT_EQ(stack.size(), 3u);
  for (size_t i = 0; i < stack.size(); ++i) {
    engine::GameObject* item = stack[i].StackObjectHandler.get();
    ASSERT_NE(item, nullptr);
    // Received items become children of the station's area, so their local heights can be compared
    // directly: 0.3, 0.6 and 0.9.
    EXPECT_EQ(item->parent(), &Find("Counter/Received"));
    EXPECT_NEAR(item->transform().localPosition().y, 0.3f * static_cast<float>(i + 1), 1e-4f) << "item " << i;
  }
  EXPECT_EQ(Get<pizzeria::GetSetController>("CounterZone").GetInteractionHandler(), nullptr) << "full";
}

TEST_F(ReceivingTest, AStationThatReceivesNothingRefuses) {
  AddOvenAndCounter(false);
  Load();
  FetchAndBring();
  EXPECT_TRUE(Counter().receivingObjects().empty());
  EXPECT_EQ(Hands().carriedCount(), 3);
}

TEST_F(ReceivingTest, TheZoneKeepsTheKindsTheStationHadWhenItStarted) {
  AddOvenAndCounter(true);
  Load();
  RunFrames(1);
  auto& zone = Get<pizzeria::GetSetController>("OvenZone");
  // The oven's fields name no product, and its zone still reports Pizza.
  EXPECT_EQ(zone.ServedProductType, ObjectType::Pizza);
  EXPECT_EQ(zone.SetInteractionHandler(), &Find("Oven"));
  EXPECT_EQ(zone.GetInteractionHandler(), nullptr) << "the oven receives nothing: no room";
}

class ChefTest : public ShopFixture {};

// The chef's walk-in clip calls ChangeAnimation when the chef has arrived.
TEST_F(ChefTest, TheArrivalEventSwitchesTheLoop) {
  const Json controller{
      {"parameters", Json::array({{{"name", "isCorrectPosition"}, {"type", "Bool"}}})},
      {"states", Json::array({{{"name", "Walk"}, {"clip", "walk"}}})},
      {"clips", Json::array({{{"name", "walk"},
                              {"length", 1.0},
                              {"events", Json::array({{{"time", 0.5}, {"function", "ChangeAnimation"}}})}}})}};
  Add(Object("Chef", {0, 0, 0},
             Json::array(
                 {Component("Animator", {{"controller", controller}}), Component("Chef2", {{"_chef2Loop", "Chef"}})})));
  Load();
  // The event sits at 0.5 s of the clip, so the checks at about 0.4 s and 0.6 s fall on either
  // side of it.
  RunSeconds(0.4);
  EXPECT_FALSE(Get<engine::Animator>("Chef").GetBool("isCorrectPosition"));
  RunSeconds(0.2);
  EXPECT_TRUE(Get<engine::Animator>("Chef").GetBool("isCorrectPosition"));
}

}  // namespace

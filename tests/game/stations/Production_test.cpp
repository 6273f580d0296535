/*
 * Runs small shop scenes to pin down when stations make items, how they stack them and what a full
 * or empty stack does. Fixtures queue objects with Add, Load builds the scene, and the tests then
 * advance game time and teleport carriers into zones to move items. The kitchen's timer runs on
 * while its stack is full and the cone desk's stands still; the packing table also needs pizzas
 * and posts a task on the board when it has none.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "game/characters/StandingCarrier.h"
#include "game/level/LevelManager.h"
#include "game/staff/TaskManager.h"
#include "game/stations/ConeStationController.h"
#include "game/stations/KitchenController.h"
#include "game/stations/PackingTableController.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::ObjectType;

constexpr glm::vec3 kOutside{30, 0, 30};

// A helper that takes exactly one item: a carrier of capacity 1 stepping into a zone.
class ProductionTest : public ShopFixture {
 protected:
  // Stops on the frame in which the carrier's count rises, so the caller sees the station before
  // it gets more frames to refill. After ten frames without a change the assertion fails, but it
  // leaves only this helper, not the calling test.
  void TakeOneAt(const std::string& carrier, const glm::vec3& zone) {
    Teleport(carrier, zone);
    const int before = Get<pizzeria::StandingCarrier>(carrier).carriedCount();
    for (int i = 0; i < 10 && Get<pizzeria::StandingCarrier>(carrier).carriedCount() == before; ++i) RunFrames(1);
    ASSERT_EQ(Get<pizzeria::StandingCarrier>(carrier).carriedCount(), before + 1);
  }
  bool Sign(const std::string& station) { return Find(station + "/Full").activeSelf(); }
  // The world height of a served item above the station's stack area.
  float HeightOnStack(const std::string& station, size_t index) {
    // World positions are needed because a produced item hangs under the level's Items object, not
    // under the station's Stack.
    const auto& stack = Get<pizzeria::StationController>(station).servingObjects();
    return stack.at(index).StackObjectHandler->transform().position().y -
           Find(station + "/Stack").transform().position().y;
  }
};

// Kitchen: 3 s per pizza, room for 3.
class KitchenTest : public ProductionTest {
 protected:
  void SetUp() override {
    Add(Station("Kitchen", "KitchenController", {0, 0, 0},
                {{"_isServingStation", true}, {"_operationSpeed", 3.0}, {"_maxCapacityForServingArea", 3}}));
    Add(Zone("KitchenZone", "Server", "Kitchen", {0, 0, 0}));
    Add(Carrier("First", kOutside, 1));
    Add(Carrier("Second", kOutside + glm::vec3(5, 0, 0), 1));
    Load();
  }
  size_t Pizzas() { return Get<pizzeria::KitchenController>("Kitchen").servingObjects().size(); }
  // Runs until just before and just after a game time. Each wait may end a frame
  // late (the timer adds up frame times), so "after" allows a few frames.
  void Around(double time, size_t before, size_t after) {
    // Subtracting Now() keeps the times absolute, so late frames do not add up over several calls.
    // For 5 s the checks fall at about 4.95 s and 5.10 s.
    RunSeconds(time - 0.05 - Now());
    EXPECT_EQ(Pizzas(), before) << "before " << time << " s";
    RunSeconds(0.15);
    EXPECT_EQ(Pizzas(), after) << "after " << time << " s";
  }
};

TEST_F(KitchenTest, WarmsUpTwoSecondsThenBakesOnTimeUntilFull) {
  Around(5, 0, 1);
  EXPECT_FALSE(Sign("Kitchen"));
  Around(8, 1, 2);
  Around(11, 2, 3);
  EXPECT_TRUE(Sign("Kitchen")) << "shown with the last pizza";
  // Longer than one 3 s bake, so a fourth pizza would show up here if the limit of 3 did not hold.
  RunSeconds(5);
  EXPECT_EQ(Pizzas(), 3u);
}

// The bake timer runs on while the stack is full: the stack fills at 11 s and a slot is freed at
// 12 s, yet the next pizza comes at 14 s, not at 15 s.
TEST_F(KitchenTest, AFreedSlotIsRefilledWhenTheTimerHasRunOut) {
  RunSeconds(12.0 - Now());
  ASSERT_EQ(Pizzas(), 3u);
  TakeOneAt("First", {0, 0, 0});  // one second after the stack filled
  EXPECT_EQ(Pizzas(), 2u);
  EXPECT_FALSE(Sign("Kitchen"));
  Around(14, 2, 3);
  EXPECT_TRUE(Sign("Kitchen"));

  RunSeconds(24.0 - Now());  // ten seconds after it filled again
  // The next bake was due at 17 s and has waited for room since, so the count is back at 3 in the
  // frame that frees the slot.
  TakeOneAt("Second", {0, 0, 0});
  EXPECT_EQ(Pizzas(), 3u) << "replaced in the same frame";
  EXPECT_TRUE(Sign("Kitchen"));
}

TEST_F(KitchenTest, StacksPizzasFromOneSlotAboveTheArea) {
  RunSeconds(9);
  ASSERT_EQ(Pizzas(), 2u);
  // Slots are 0.3 apart and counting starts at one, so index i stands at 0.3 * (i + 1).
  EXPECT_NEAR(HeightOnStack("Kitchen", 0), 0.3f, 1e-4f);
  EXPECT_NEAR(HeightOnStack("Kitchen", 1), 0.6f, 1e-4f);
  EXPECT_EQ(Get<pizzeria::KitchenController>("Kitchen").servingObjects()[0].StackObjectHandler->parent(),
            &Find("Items"))
      << "produced items stay under the level's item parent";
}

// Cone desk: 2 s per cone, room for 2, a chef who rests while the stack is full.
class ConeStationTest : public ProductionTest {
 protected:
  void SetUp() override {
    Json desk = Station("Desk", "ConeStationController", {0, 0, 0},
                        {{"ServedProductType", static_cast<int>(ObjectType::Cone)},
                         {"_isServingStation", true},
                         {"_operationSpeed", 2.0},
                         {"_maxCapacityForServingArea", 2},
                         {"_coneChefAnimation", "Desk/Chef"}});
    desk["children"].push_back(
        Object("Chef", {0, 0, 1},
               Json::array({Component("Animator", {{"controller", BoolController({"isAnimationActive"})}})})));
    Add(desk);
    Add(Zone("DeskZone", "Server", "Desk", {0, 0, 0}));
    Add(Carrier("Guest", kOutside, 1));
    Load();
  }
  size_t Cones() { return Get<pizzeria::ConeStationController>("Desk").servingObjects().size(); }
  bool ChefWorks() { return Get<engine::Animator>("Desk/Chef").GetBool("isAnimationActive"); }
};

// There is no warm-up here: the second cone is due 2 s after the one made on the first frame.
// Index 0 stands at height 0 and index 1 at 0.3 * 1.3 = 0.39.
TEST_F(ConeStationTest, TheFirstConeStandsOnTheAreaAndTheNextOneSlotUp) {
  RunFrames(1);
  ASSERT_EQ(Cones(), 1u) << "made on the first frame";
  RunSeconds(2.1);
  ASSERT_EQ(Cones(), 2u);
  EXPECT_NEAR(HeightOnStack("Desk", 0), 0.0f, 1e-4f);
  EXPECT_NEAR(HeightOnStack("Desk", 1), 0.3f * 1.3f, 1e-4f);
}

// The stack is full from about 2 s, so some 10 s pass without room. If they counted, the freed
// slot would be refilled at once, as in the kitchen; here it takes a fresh 2 s, bracketed by
// checks at about 1.9 s and 2.1 s.
TEST_F(ConeStationTest, TheTimerStandsStillWhileTheStackIsFull) {
  RunFrames(1);
  EXPECT_TRUE(ChefWorks());
  RunSeconds(12);
  ASSERT_EQ(Cones(), 2u);
  EXPECT_FALSE(ChefWorks());

  TakeOneAt("Guest", {0, 0, 0});
  RunFrames(1);
  EXPECT_TRUE(ChefWorks());
  RunSeconds(1.9);
  EXPECT_EQ(Cones(), 1u) << "a full wait does not count towards the next cone";
  RunSeconds(0.2);
  EXPECT_EQ(Cones(), 2u);
}

// Packing table: 1 s per box, fed with pizzas by a carrier tagged as the player.
class PackingTableTest : public ProductionTest {
 protected:
  // Leaves Load to the tests, because one of them first adds a waiter to the scene.
  void SetUp() override {
    Add(Station("Oven", "ConeStationController", {10, 0, 0},
                {{"_isServingStation", true}, {"_operationSpeed", 0.001}, {"_maxCapacityForServingArea", 50}}));
    Add(Zone("OvenZone", "Server", "Oven", {10, 0, 0}));
    Json table = Station("Table", "PackingTableController", {0, 0, 0},
                         {{"ServedProductType", static_cast<int>(ObjectType::PizzaBox)},
                          {"ReceivedProductType", static_cast<int>(ObjectType::Pizza)},
                          {"_isServingStation", true},
                          {"_isReceivingStation", true},
                          {"_operationSpeed", 1.0},
                          {"_maxCapacityForServingArea", 4},
                          {"_maxCapacityForReceivingArea", 4},
                          {"_npcAnimator", "Table/Worker"}});
    table["children"].push_back(
        Object("Worker", {0, 0, 1},
               Json::array({Component("Animator", {{"controller", BoolController({"isPackageActive"})}})})));
    Add(table);
    Add(Zone("TableZone", "Receiver", "Table", {0, 0, 0}));
    Add(Carrier("Player", kOutside, 2, "PlayerTag"));
  }
  pizzeria::PackingTableController& Table() { return Get<pizzeria::PackingTableController>("Table"); }
  pizzeria::TaskManager& Board() { return Get<pizzeria::TaskManager>("Board"); }
  bool Packing() { return Get<engine::Animator>("Table/Worker").GetBool("isPackageActive"); }
  // The player fetches two pizzas and brings them to the table.
  void Deliver() {
    Teleport("Player", {10, 0, 0});
    RunSeconds(0.3);
    ASSERT_EQ(Get<pizzeria::StandingCarrier>("Player").carriedCount(), 2);
    Teleport("Player", {0, 0, 0});
    RunSeconds(0.3);
    ASSERT_EQ(Get<pizzeria::StandingCarrier>("Player").carriedCount(), 0);
  }
};

// The table stays empty for 5 s but asks only once. The task carries the table's receiving ID, the
// kind it lacks and the serve point of the oven that makes it.
TEST_F(PackingTableTest, WithoutPizzasPostsOneTask) {
  Load();
  RunSeconds(5);
  ASSERT_EQ(Board().tasks().size(), 1u);
  const auto& task = *Board().tasks()[0];
  EXPECT_EQ(task.StationID, Table().receivingStationID());
  EXPECT_EQ(task.ObjectType, ObjectType::Pizza);
  EXPECT_EQ(task.ServerStationPosition, Find("Oven/ServePoint").transform().position());
  EXPECT_TRUE(Table().hasActiveTask());
  EXPECT_FALSE(Packing());
}

TEST_F(PackingTableTest, APlayerDeliveryCompletesTheTaskAWaiterTook) {
  Add(Object("Waiter", kOutside, Json::array({Component("FakeWaiter")})));
  Load();
  RunFrames(1);
  Board().AddNewAgent(Get<FakeWaiter>("Waiter"));
  RunSeconds(1.5);
  ASSERT_EQ(Get<FakeWaiter>("Waiter").assigned.size(), 1u);
  const auto task = Board().tasks().at(0);
  EXPECT_EQ(task->TaskStatus, pizzeria::TaskStatus::Assigned);

  Deliver();
  EXPECT_EQ(task->TaskStatus, pizzeria::TaskStatus::Completed);
  // One completion, although the delivery brings two pizzas.
  EXPECT_EQ(Get<FakeWaiter>("Waiter").completions, 1);
}

TEST_F(PackingTableTest, BoxesEachPizzaAndAsksAgainWhenEmpty) {
  Load();
  RunSeconds(1.5);
  ASSERT_EQ(Board().tasks().size(), 1u);
  Deliver();
  EXPECT_TRUE(Board().tasks().empty()) << "a task nobody took goes when the pizzas arrive";
  EXPECT_FALSE(Table().hasActiveTask());
  EXPECT_TRUE(Packing());

  // Long enough for two boxes at 1 s each. Using up the last pizza stops the packing and makes the
  // table post a new task.
  RunSeconds(2.0);
  EXPECT_EQ(Table().servingObjects().size(), 2u);
  EXPECT_TRUE(Table().receivingObjects().empty());
  EXPECT_NEAR(HeightOnStack("Table", 0), 0.2f * 1.7f, 1e-4f) << "the first box one slot up";
  ASSERT_EQ(Board().tasks().size(), 1u) << "asks for pizzas again";
  EXPECT_FALSE(Packing());
  EXPECT_EQ(Get<pizzeria::LevelManager>("Level").poolingObjects().size(), 2u) << "the pizzas went back to the pool";
}

TEST_F(PackingTableTest, AFullTableKeepsItsPizzasAndRests) {
  Load();
  // Three trips bring 6 pizzas, and each wait covers two boxes. The first two trips fill the 4 box
  // places, so the third trip's 2 pizzas stay in the receiving area.
  for (int round = 0; round < 3; ++round) {
    Deliver();
    RunSeconds(2.1);
  }
  EXPECT_EQ(Table().servingObjects().size(), 4u);
  EXPECT_EQ(Table().receivingObjects().size(), 2u);
  EXPECT_FALSE(Packing());
}

}  // namespace

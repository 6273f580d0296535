/*
 * Checks how carriers pick up, stack and hand over items at station zones, one physics step at a
 * time. A source station fills up, a Server zone lets a carrier standing in it take from that
 * station, and Receiver and Trash zones let the carrier give items away. Each test adds its
 * stations, zones and carriers first and then calls Load, after which it looks objects up by path.
 * Carriers are teleported between zones, and the tests compare carried counts, stack positions and
 * the animator flag after a set number of frames.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/anim/Animator.h"
#include "game/characters/HumanController.h"
#include "game/characters/ObjectController.h"
#include "game/characters/StandingCarrier.h"
#include "game/stations/StationController.h"
#include "support/ShopFixture.h"
#include "support/ShopTestComponents.h"

namespace {

using namespace shoptest;
using pizzeria::ObjectType;

// Lies away from the zones these tests place along the x axis, so a carrier parked here exchanges
// nothing while the sources fill.
constexpr glm::vec3 kOutside{30, 0, 30};

// A source of items: a desk that makes one item of its kind every frame, with room for many.
Json Source(const std::string& name, ObjectType kind, const glm::vec3& position) {
  return Station(name, "ConeStationController", position,
                 {{"ServedProductType", static_cast<int>(kind)},
                  {"_isServingStation", true},
                  {"_operationSpeed", 0.001},
                  {"_maxCapacityForServingArea", 500}});
}

// A counter that takes up to 100 items of one kind.
Json Shelf(const std::string& name, ObjectType kind, const glm::vec3& position) {
  return Station(name, "ShelfStation", position,
                 {{"ReceivedProductType", static_cast<int>(kind)},
                  {"_isReceivingStation", true},
                  {"_maxCapacityForReceivingArea", 100}});
}

class CarryingTest : public ShopFixture {
 protected:
  // Inside the fixture this name hides the scene builder of the same name, which is why the tests
  // write shoptest::Carrier when they add one.
  pizzeria::HumanController& Carrier(const std::string& path) { return Get<pizzeria::StandingCarrier>(path); }
  // Frames for the sources to pile up items before a carrier steps in.
  void Stock() { RunFrames(10, kStepFrame); }
  bool CarryingFlag(const std::string& path) { return Get<engine::Animator>(path).GetBool("isCarryingAnything"); }

  // The frames (from 0) at which the carrier's count changed, over `frames` frames of one physics step.
  std::vector<int> ChangeFrames(const std::string& path, int frames) {
    // The count is read before the first frame, so a change in that frame is recorded as 0. Takes
    // and drops both count, and a frame that moves several items still adds one entry. Counts of 1
    // after frame 0 and 2 after frame 5 give {0, 5}.
    std::vector<int> changes;
    int last = Carrier(path).carriedCount();
    for (int frame = 0; frame < frames; ++frame) {
      RunFrames(1, kStepFrame);
      const int now = Carrier(path).carriedCount();
      if (now != last) changes.push_back(frame);
      last = now;
    }
    return changes;
  }
};

// The expected steps are the interval rounded up to whole physics steps of 0.02 s. For capacity
// 12, 0.6 / 12 = 0.05 s is 2.5 steps, so a take happens every third step. The stream operator
// makes a failing case print readable text.
struct IntervalCase {
  int capacity;
  int stepsBetweenTakes;
  friend std::ostream& operator<<(std::ostream& out, const IntervalCase& c) {
    return out << "capacity " << c.capacity << ", a take every " << c.stepsBetweenTakes << " steps";
  }
};

class ExchangeIntervalTest : public CarryingTest, public ::testing::WithParamInterface<IntervalCase> {};

// 0.6 s for a full load, held between one item per physics step and one per 0.1 s.
TEST_P(ExchangeIntervalTest, TakesOneItemPerIntervalOfItsCapacity) {
  const IntervalCase c = GetParam();
  Add(Source("Oven", ObjectType::Pizza, {0, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  Add(shoptest::Carrier("Carrier", kOutside, c.capacity));
  Load();
  Stock();
  Teleport("Carrier", {0, 0, 0});

  // Takes fall on frames 0, n, 2n and so on. Capacity 5 gives 5 takes, the last on frame 20 of the
  // 26 that run. Larger capacities stop at 8 takes but may fit one more into the window, hence the
  // check for at least that many.
  const int takes = std::min(c.capacity, 8);
  const auto changes = ChangeFrames("Carrier", takes * c.stepsBetweenTakes + 1);
  ASSERT_GE(changes.size(), static_cast<size_t>(takes));
  EXPECT_EQ(changes.front(), 0) << "the first item comes with the first stay";
  for (int i = 1; i < takes; ++i) EXPECT_EQ(changes[i] - changes[i - 1], c.stepsBetweenTakes) << "take " << i;
}

// The capacity forms the test name suffix, and names must be unique within the suite, so a new
// case needs a capacity not yet listed.
INSTANTIATE_TEST_SUITE_P(Capacities, ExchangeIntervalTest,
                         ::testing::Values(IntervalCase{5, 5},     // 0.12 s, held to 0.1 s
                                           IntervalCase{6, 5},     // exactly 0.1 s
                                           IntervalCase{12, 3},    // 0.05 s: every third step
                                           IntervalCase{100, 1}),  // 0.006 s: every step
                         [](const auto& test) { return "Capacity" + std::to_string(test.param.capacity); });

TEST_F(CarryingTest, ACarrierOfNoCapacityTakesNothing) {
  Add(Source("Oven", ObjectType::Pizza, {0, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  Add(shoptest::Carrier("Carrier", {0, 0, 0}, 0));
  Load();
  // 30 steps is six times the longest interval of 5 steps, so even the slowest pace would have
  // shown a take.
  RunFrames(30, kStepFrame);
  EXPECT_EQ(Carrier("Carrier").carriedCount(), 0);
}

TEST_F(CarryingTest, TrashGoesPastCapacityAndLeavesATrashZoneOneItemPerStep) {
  Add(Source("Table", ObjectType::Trash, {0, 0, 0}));
  Add(Zone("TableZone", "Server", "Table", {0, 0, 0}));
  Add(Shelf("Bin", ObjectType::Trash, {10, 0, 0}));
  Add(Zone("BinZone", "Trash", "Bin", {10, 0, 0}));
  Add(shoptest::Carrier("Carrier", {0, 0, 0}, 2));
  Load();
  RunFrames(40, kStepFrame);
  const int carried = Carrier("Carrier").carriedCount();
  EXPECT_GT(carried, 2) << "a trash stack has no limit";

  Teleport("Carrier", {10, 0, 0});
  // Two spare frames follow the expected last drop. Exactly as many changes as items means that no
  // step dropped two at once, and the gaps of 1 mean that no step was skipped.
  const auto changes = ChangeFrames("Carrier", carried + 2);
  ASSERT_EQ(changes.size(), static_cast<size_t>(carried));
  for (size_t i = 1; i < changes.size(); ++i) EXPECT_EQ(changes[i] - changes[i - 1], 1);
  EXPECT_EQ(Get<ShelfStation>("Bin").receivingObjects().size(), static_cast<size_t>(carried));
}

TEST_F(CarryingTest, AFullCarrierOfAnotherKindTakesNothing) {
  Add(Source("Oven", ObjectType::Pizza, {0, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  Add(Source("Packing", ObjectType::PizzaBox, {10, 0, 0}));
  Add(Zone("PackingZone", "Server", "Packing", {10, 0, 0}));
  Add(shoptest::Carrier("Carrier", kOutside, 3));
  Load();
  Stock();
  Teleport("Carrier", {0, 0, 0});
  // At capacity 3 the takes come on frames 0, 5 and 10, so 12 frames fill the carrier.
  RunFrames(12, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").carriedCount(), 3);
  Teleport("Carrier", {10, 0, 0});
  RunFrames(20, kStepFrame);
  EXPECT_EQ(Carrier("Carrier").carriedCount(), 3);
}

TEST_F(CarryingTest, TakesOnlyItsOwnKindAndAnyKindWithAnEmptyStack) {
  Add(Source("Oven", ObjectType::Pizza, {0, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  Add(Source("Packing", ObjectType::PizzaBox, {10, 0, 0}));
  Add(Zone("PackingZone", "Server", "Packing", {10, 0, 0}));
  Add(shoptest::Carrier("Holding", kOutside, 5));
  Add(shoptest::Carrier("Empty", kOutside, 5));
  Load();
  Stock();
  Teleport("Holding", {0, 0, 0});
  // A single frame allows a single take, which leaves four free places. The later refusal can then
  // only come from the kind and not from a full stack.
  RunFrames(1, kStepFrame);
  ASSERT_EQ(Carrier("Holding").carriedCount(), 1);
  Teleport("Holding", {10, 0, 0});
  // Both carriers stand in the same zone for the same frames, so the one that fills up proves that
  // boxes were there to take.
  Teleport("Empty", {10, 0, 0});
  RunFrames(30, kStepFrame);

  EXPECT_EQ(Carrier("Holding").carriedCount(), 1) << "a pizza stack takes no boxes";
  EXPECT_EQ(Carrier("Empty").carriedCount(), 5);
  EXPECT_EQ(Carrier("Empty").activeObjectType(), ObjectType::PizzaBox);
}

TEST_F(CarryingTest, StacksItemsOneSlotHeightApartStartingOneSlotUp) {
  Add(Source("Oven", ObjectType::Pizza, {0, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  Add(shoptest::Carrier("Carrier", {0, 0, 0}, 2));
  Load();
  RunSeconds(1.0);

  const auto& stack = Carrier("Carrier").carryingObjects();
  ASSERT_EQ(stack.size(), 2u);
  engine::GameObject& hands = Find("Carrier/Hands");
  // This gives 0.3 per slot, so the two items sit at heights 0.3 and 0.6 and none lies at the
  // origin of the hands.
  const float slot = 0.1f * 3.0f;  // a pizza's bounds height times the pizza multiplier
  for (size_t i = 0; i < stack.size(); ++i) {
    engine::GameObject* item = stack[i].StackObjectHandler.get();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), &hands);
    const glm::vec3 local = item->transform().localPosition();
    EXPECT_NEAR(local.y, slot * static_cast<float>(i + 1), 1e-4f) << "item " << i;
    EXPECT_NEAR(local.x, 0, 1e-4f);
    EXPECT_NEAR(local.z, 0, 1e-4f);
  }
}

TEST_F(CarryingTest, ATrashStackStartsLowerAndAnyOtherStackPutsTheAreaBack) {
  Add(Source("Table", ObjectType::Trash, {0, 0, 0}));
  Add(Zone("TableZone", "Server", "Table", {0, 0, 0}));
  Add(Shelf("Bin", ObjectType::Trash, {10, 0, 0}));
  Add(Zone("BinZone", "Trash", "Bin", {10, 0, 0}));
  Add(Source("Oven", ObjectType::Pizza, {20, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {20, 0, 0}));
  Add(shoptest::Carrier("Carrier", kOutside, 3));
  Load();
  engine::Transform& hands = Find("Carrier/Hands").transform();
  // Read before any take, as the baseline for both the lowered and the restored height.
  const float start = hands.localPosition().y;
  Stock();

  Teleport("Carrier", {0, 0, 0});
  RunFrames(1, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").activeObjectType(), ObjectType::Trash);
  EXPECT_NEAR(hands.localPosition().y, start - 0.28f, 1e-5f);

  Teleport("Carrier", {10, 0, 0});
  // One trash item is carried and a trash zone takes one per step, so five frames are ample to
  // empty the stack.
  RunFrames(5, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").carriedCount(), 0);
  EXPECT_EQ(Carrier("Carrier").activeObjectType(), ObjectType::Trash) << "the kind stays until the next take";

  Teleport("Carrier", {20, 0, 0});
  RunFrames(1, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").activeObjectType(), ObjectType::Pizza);
  // The height must return to the baseline itself. A shift left in place would lower the hands
  // further with each new trash stack.
  EXPECT_NEAR(hands.localPosition().y, start, 1e-5f);
}

TEST_F(CarryingTest, TheCarryingFlagFollowsTheStack) {
  Add(Source("Oven", ObjectType::Pizza, {0, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  Add(Shelf("Counter", ObjectType::Pizza, {10, 0, 0}));
  Add(Zone("CounterZone", "Receiver", "Counter", {10, 0, 0}));
  Add(shoptest::Carrier("Carrier", kOutside, 2));
  Load();
  Stock();
  EXPECT_FALSE(CarryingFlag("Carrier"));
  Teleport("Carrier", {0, 0, 0});
  RunFrames(1, kStepFrame);
  EXPECT_TRUE(CarryingFlag("Carrier"));
  // The second take is due five steps after the first, so these frames fill the carrier to its
  // capacity of 2.
  RunFrames(5, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").carriedCount(), 2);

  Teleport("Carrier", kOutside);
  RunFrames(3, kStepFrame);
  EXPECT_TRUE(CarryingFlag("Carrier")) << "leaving a zone with items keeps the flag";

  Teleport("Carrier", {10, 0, 0});
  // The first drop comes in the first frame in the zone and leaves one item, which shows that the
  // flag depends on the stack being empty and not on a drop having happened.
  RunFrames(1, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").carriedCount(), 1);
  EXPECT_TRUE(CarryingFlag("Carrier"));
  RunFrames(10, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").carriedCount(), 0);
  EXPECT_FALSE(CarryingFlag("Carrier")) << "dropping the last item clears it";
}

TEST_F(CarryingTest, AFullCounterIsNotOfferedAnything) {
  Add(Source("Oven", ObjectType::Pizza, {0, 0, 0}));
  Add(Zone("OvenZone", "Server", "Oven", {0, 0, 0}));
  // Built with Station directly because Shelf fixes the capacity at 100, while this test needs a
  // counter that fills up after 2 items.
  Add(Station("Counter", "ShelfStation", {10, 0, 0},
              {{"ReceivedProductType", 0}, {"_isReceivingStation", true}, {"_maxCapacityForReceivingArea", 2}}));
  Add(Zone("CounterZone", "Receiver", "Counter", {10, 0, 0}));
  Add(shoptest::Carrier("Carrier", {0, 0, 0}, 5));
  Load();
  RunSeconds(1.0);
  ASSERT_EQ(Carrier("Carrier").carriedCount(), 5);
  Teleport("Carrier", {10, 0, 0});
  RunSeconds(1.0);
  EXPECT_EQ(Get<ShelfStation>("Counter").receivingObjects().size(), 2u);
  // Of the 5 items 2 fit on the counter, and the other 3 must stay in the stack and not be lost in
  // a refused handover.
  EXPECT_EQ(Carrier("Carrier").carriedCount(), 3);
}

TEST_F(CarryingTest, AStationRefusesAnotherKindAndTheItemStaysWithTheCarrier) {
  Add(Source("Packing", ObjectType::PizzaBox, {0, 0, 0}));
  Add(Zone("PackingZone", "Server", "Packing", {0, 0, 0}));
  Add(Shelf("Counter", ObjectType::Pizza, {10, 0, 0}));
  Add(Zone("CounterZone", "Receiver", "Counter", {10, 0, 0}));
  Add(shoptest::Carrier("Carrier", kOutside, 1));
  Load();
  Stock();
  Teleport("Carrier", {0, 0, 0});
  RunFrames(1, kStepFrame);
  ASSERT_EQ(Carrier("Carrier").carriedCount(), 1);
  Teleport("Carrier", {10, 0, 0});
  // Half a second spans several exchange intervals, so the refusal has to hold over repeated
  // attempts. Carrier count, shelf and flag are checked together so that the item is neither lost
  // nor duplicated.
  RunSeconds(0.5, kStepFrame);
  EXPECT_EQ(Carrier("Carrier").carriedCount(), 1);
  EXPECT_TRUE(Get<ShelfStation>("Counter").receivingObjects().empty());
  EXPECT_TRUE(CarryingFlag("Carrier"));
}

}  // namespace

/*
 * Exercises seating, meals, cleaning up, bodies that turn solid and the trash bin, each on a small
 * floor put together for the case. Seating tests stock registers and wait for guests to walk to
 * the tables; the meal test skips guests and drives the table by direct calls, so its timing can
 * be checked frame by frame. The solid body cases run one scenario for several components and
 * occupants.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ServiceFixture.h"
#include "engine/physics/BoxCollider.h"
#include "game/characters/ObjectController.h"
#include "game/service/ColliderController.h"
#include "game/service/TrashController.h"
#include "game/staff/TaskManager.h"
#include "game/stations/GetSetController.h"

namespace {

using namespace servicetest;
using pizzeria::TableManager;

class TableTest : public ServiceFixture {
 protected:
  TableController& Table(const std::string& name = "Table") { return Get<TableController>(name); }
  // Compares addresses, so a handle whose object is gone gives null and matches no table.
  static bool Holds(const std::vector<engine::Handle<TableController>>& list, const TableController& table) {
    return std::any_of(list.begin(), list.end(), [&](const auto& entry) { return entry.get() == &table; });
  }
};

// Each guest orders two items, so two pizzas per register bring exactly one guest to the point of
// asking for a table.
TEST_F(TableTest, TwoWaitingRegistersAndOneFreedTableSeatOneGuestPerCall) {
  for (const char* side : {"Left", "Right"}) {
    RegisterLayout layout;
    layout.name = side;
    layout.at = {side[0] == 'L' ? -6.0f : 6.0f, 0, 6};
    layout.takeAway = false;
    layout.maxQueue = 1;
    AddRegister(layout);
  }
  // With no active table both requests have to wait. Which register asks first is not assumed;
  // `older` and `newer` are taken from their places in the list.
  AddTable("Table", {0, 0, -8}, 4, /*active=*/false);
  Open();
  Stock(Register("Left"), ObjectType::Pizza, 2);
  Stock(Register("Right"), ObjectType::Pizza, 2);
  ASSERT_TRUE(RunUntil([&] { return Register("Left").lookingForTable() && Register("Right").lookingForTable(); }, 15));
  ASSERT_EQ(Tables().tableRequests().size(), 2u);
  CashRegisterController* older = Tables().tableRequests()[0].get();
  CashRegisterController* newer = Tables().tableRequests()[1].get();

  Find("Table").SetActive(true);
  RunFrames(1);
  EXPECT_EQ(Table().activeCustomer(), 1);
  // One guest on four chairs leaves the table partly filled, which moves it from the available
  // list to the pending one.
  EXPECT_TRUE(Holds(Tables().pendingTables(), Table()));
  EXPECT_TRUE(Tables().availableTables().empty());
  EXPECT_FALSE(older->lookingForTable());
  EXPECT_TRUE(newer->lookingForTable()) << "only the oldest request is handled per call";
  ASSERT_EQ(Tables().tableRequests().size(), 1u);
  EXPECT_EQ(Tables().tableRequests()[0].get(), newer);

  // The seated register's next guest asks: the older waiting request is served first.
  Stock(*older, ObjectType::Pizza, 2);
  // The names still refer to the first round. The register called `older` has now asked again and
  // stands behind `newer`, so `newer` gets the chair and `older` is the one left over.
  ASSERT_TRUE(RunUntil([&] { return !newer->lookingForTable(); }, 15));
  EXPECT_EQ(Table().activeCustomer(), 2);
  ASSERT_EQ(Tables().tableRequests().size(), 1u);
  EXPECT_EQ(Tables().tableRequests()[0].get(), older);
}

TEST_F(TableTest, GuestsEatOnlyWhenTheLastChairIsFilledThenLeave) {
  RegisterLayout layout;
  layout.takeAway = false;
  layout.maxQueue = 1;
  AddRegister(layout);
  AddTable("Table", {-8, 0, -6}, 4, true, 1.0f);
  Open();
  // Six pizzas make three orders of two, one guest short of the four chairs.
  Stock(Register(), ObjectType::Pizza, 6);
  ASSERT_TRUE(RunUntil([&] { return Table().readyCustomers() == 3; }, 30));
  // The long wait gives a meal that starts too early time to show itself; all six items must still
  // lie on the table.
  RunSeconds(15);
  EXPECT_FALSE(Table().isStartTheConsume());
  EXPECT_EQ(Table().receivingObjects().size(), 6u);
  EXPECT_EQ(Pile("TableMoney").earnedMoney(), 0);
  // Collected while the guests still sit. The fourth has not arrived yet, so the exit check at the
  // end follows these three.
  std::vector<CustomerController*> guests;
  for (const auto& chair : Table().chairs()) {
    if (chair.CustomerController) guests.push_back(chair.CustomerController.get());
  }
  ASSERT_EQ(guests.size(), 3u);
  for (auto* guest : guests) EXPECT_EQ(guest->NpcMode, NPCModes::ConsumeIdle);

  Stock(Register(), ObjectType::Pizza, 2);
  ASSERT_TRUE(RunUntil([&] { return Table().isStartTheConsume(); }, 20));
  ASSERT_TRUE(RunUntil([&] { return !Table().isStartTheConsume(); }, 20));
  // Eight items at the base tip of 3.
  EXPECT_EQ(Pile("TableMoney").earnedMoney(), 8 * 3);
  EXPECT_EQ(Table().consumedFoodCount(), 8);
  EXPECT_TRUE(Find("Table/Dirt").activeSelf());
  // Their "StandUp" clips send them out; each is parked at its exit.
  for (auto* guest : guests) {
    ASSERT_TRUE(RunUntil([&] { return !guest->gameObject().activeSelf(); }, 15)) << guest->gameObject().Path();
  }
}

// Adds a table but no register, so no guest comes by itself and the test decides when each chair
// counts as ready.
class MealTest : public TableTest {
 protected:
  MealTest() { AddTable("Table", {8, 0, -6}, 4, true, 1.0f); }
};

TEST_F(MealTest, TenItemsPayTenTipsInTenStepsAndLeaveTenPiecesOfTrash) {
  Open();
  // Raises the tip for each item from 3 to 4, hence the factor 4 below.
  Level().SetPlayerProfitUp(1);
  Stock(Table(), ObjectType::Pizza, 10);
  for (int guest = 0; guest < 3; ++guest) Table().ReadyForConsume();
  // Two seconds, twice the time of one item, so a meal begun with three guests would be noticed.
  RunFrames(8, 0.25);
  EXPECT_FALSE(Table().isStartTheConsume()) << "a chair is still free";
  Table().ReadyForConsume();

  std::vector<int> paid;
  // The limit of 100 frames ends the loop if the meal does not. Each entry is the pile's total
  // after one quarter-second frame.
  while (Table().isStartTheConsume() && paid.size() < 100) {
    RunFrames(1, 0.25);
    paid.push_back(Pile("TableMoney").earnedMoney());
    if (Table().isStartTheConsume()) {
      EXPECT_EQ(Table().SetTheObject(), nullptr) << "no trash during the meal";
    }
  }
  // The first item goes in the meal's first frame, then one a second; the meal ends a second after the last.
  ASSERT_EQ(paid.size(), 41u);
  EXPECT_EQ(Table().eatenItems(), 10);
  for (size_t frame = 0; frame < paid.size(); ++frame) {
    // Frames 0 to 3 show 4, frame 4 shows 8, and frame 36 reaches 40. At frame 40 the division
    // gives 11, which the minimum holds at 10, because that frame only ends the meal.
    EXPECT_EQ(paid[frame], 4 * std::min<int>(10, static_cast<int>(frame / 4) + 1)) << "frame " << frame;
  }
  EXPECT_TRUE(Find("Table/Dirt").activeSelf());
  const auto& tasks = Get<pizzeria::TaskManager>("Board").tasks();
  ASSERT_EQ(tasks.size(), 1u) << "the trash task comes when the meal ends";
  // This table was never given out, so it is still listed from its start; the last
  // take lists it once more.
  const size_t listed = Tables().availableTables().size();

  // Lets the chairs finish turning; they stand 45 degrees off after a meal and return once the
  // last trash is taken.
  RunSeconds(0.6);
  const auto& chairs = Table().chairs();
  EXPECT_NEAR(chairs[0].ChairTransform->localEulerAngles().y, chairs[0].FirstRotation.y + 45, 2.0f);

  for (int take = 0; take < 10; ++take) {
    engine::GameObject* trash = Table().SetTheObject();
    ASSERT_NE(trash, nullptr) << "take " << take;
    EXPECT_EQ(trash->GetComponent<pizzeria::ObjectController>()->ProductType(), ObjectType::Trash);
    // Only the tenth take, index 9, empties the table and lists it; the nine before leave the list
    // as it was.
    EXPECT_EQ(Tables().availableTables().size(), take == 9 ? listed + 1 : listed) << "take " << take;
    Level().DestroyObject(*trash);
  }
  EXPECT_EQ(Table().SetTheObject(), nullptr);
  EXPECT_FALSE(Find("Table/Dirt").activeSelf());
  EXPECT_TRUE(Get<pizzeria::TaskManager>("Board").tasks().empty()) << "the last take closes the task";
  RunSeconds(0.6);
  EXPECT_NEAR(chairs[0].ChairTransform->localEulerAngles().y, chairs[0].FirstRotation.y, 2.0f);
}

// ---- bodies that turn solid ----

struct SolidCase {
  const char* name;
  const char* component;
  const char* occupantTag;  // nullptr: nobody inside
};

// The body starts inactive and is switched on as the last step of SetUp, so the five seconds run
// from that moment and the occupant is already in place.
class SolidBodyTest : public TableTest, public ::testing::WithParamInterface<SolidCase> {
 protected:
  void SetUp() override {
    const SolidCase& c = GetParam();
    Json body =
        Object("Body", {0, 0, -8},
               Json::array({Component(
                   "BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 0.5f, 0})}, {"size", Vec({2, 1, 2})}})}));
    // A table needs its chairs, stack areas and pile, so it comes from AddTable; the simple body
    // built above is then not added.
    if (std::string(c.component) == "TableController") {
      AddTable("Body", {0, 0, -8}, 1, /*active=*/false);
    } else {
      body["components"].push_back(Component(c.component));
      body["active"] = false;
      Add(body);
    }
    if (c.occupantTag) Add(Carrier("Occupant", {0, 0, -8}, 1, c.occupantTag));
    Open();
    Find("Body").SetActive(true);
  }
  bool IsTrigger() { return Find("Body").GetComponent<engine::Collider>()->isTrigger; }
};

TEST_P(SolidBodyTest, StaysATriggerWhileAPlayerOrStaffStandsInside) {
  // Just under the limit; the next wait brings the total to 7.9 seconds, well past it.
  RunSeconds(4.9);
  EXPECT_TRUE(IsTrigger()) << "not before five seconds";
  RunSeconds(3);
  if (!GetParam().occupantTag) {
    EXPECT_FALSE(IsTrigger());
    return;
  }
  EXPECT_TRUE(IsTrigger()) << "someone stands inside";
  Teleport("Occupant", {15, 0, 15});
  // Two frames are enough for the body to notice the exit and turn solid; leaving does not start
  // another five seconds.
  RunFrames(2);
  EXPECT_FALSE(IsTrigger()) << "solid as soon as the last one has left";
}

// The last argument names each case after its `name` field, so those names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Bodies, SolidBodyTest,
                         ::testing::Values(SolidCase{"EmptyTable", "TableController", nullptr},
                                           SolidCase{"PlayerInTable", "TableController", "PlayerTag"},
                                           SolidCase{"StaffInTable", "TableController", "Staff"},
                                           SolidCase{"EmptyObstacle", "ColliderController", nullptr},
                                           SolidCase{"PlayerInObstacle", "ColliderController", "PlayerTag"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(TableTest, ACustomerInsideDoesNotKeepTheBodyATrigger) {
  Json body = Object("Body", {0, 0, -8},
                     Json::array({Component("BoxCollider", {{"isTrigger", true}, {"size", Vec({2, 1, 2})}}),
                                  Component("ColliderController")}));
  Add(body);
  // The tag is what counts: this carrier stands in the same spot as the occupants above but has
  // neither the player's nor the staff's tag.
  Add(Carrier("Guest", {0, 0, -8}, 1, "Untagged"));
  Open();
  RunSeconds(5.1);
  EXPECT_FALSE(Find("Body").GetComponent<engine::Collider>()->isTrigger);
}

// ---- the trash bin ----

TEST_F(TableTest, TheBinTakesEveryKindParksItAndOpensForStaff) {
  AddBin("Bin", {-10, 0, 10});
  // Starts far from the bin, so the lid is seen closed before the waiter arrives.
  Add(Carrier("Waiter", {20, 0, 20}, 3, "Staff"));
  Open();
  auto& trashBin = Get<pizzeria::TrashController>("Bin");
  for (ObjectType kind : {ObjectType::Trash, ObjectType::Pizza, ObjectType::Cone}) {
    engine::GameObject* item = Level().InstantiateNewObject(kind, Find("Bin").transform());
    ASSERT_TRUE(trashBin.GetTheObject(*item, false));
  }
  EXPECT_NE(Get<pizzeria::GetSetController>("Bin").GetInteractionHandler(), nullptr) << "never full";
  // Items need a moment to land. They are parked in the level's pool and not kept on the bin's
  // stack, which is why the bin still offers an interaction afterwards.
  RunSeconds(0.5);
  EXPECT_TRUE(trashBin.receivingObjects().empty()) << "each is parked as it lands";
  EXPECT_EQ(Level().poolingObjects().size(), 3u);

  auto* lid = Find("Bin").GetComponent<engine::Animator>();
  EXPECT_FALSE(lid->GetBool("isOpen"));
  Teleport("Waiter", {-10, 0, 10});
  // The lid follows the waiter's presence in the trigger, and the frames after each teleport let
  // the entry or exit register.
  RunFrames(2);
  EXPECT_TRUE(lid->GetBool("isOpen"));
  Teleport("Waiter", {20, 0, 20});
  RunFrames(2);
  EXPECT_FALSE(lid->GetBool("isOpen"));
}

}  // namespace

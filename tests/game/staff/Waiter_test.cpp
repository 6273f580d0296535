/*
 * Puts real waiters to work on a whole shop floor and follows them through hiring, supply runs and
 * trash runs. A test sets the staff levels in the save and adds its stations to the scene's JSON,
 * and both have to be done before Open brings the level up from them. After that the registers and
 * tables ask the board for tasks themselves, and the tests run frames until a waiter's mode
 * changes. A run goes from Sleep through Take and Drop back to Sleep, or from Take straight to
 * Sleep when there is nothing to carry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "game/characters/StandingCarrier.h"
#include "game/service/ServiceFixture.h"
#include "game/staff/TaskManager.h"
#include "game/staff/WaiterController.h"
#include "game/stations/KitchenController.h"

namespace {

using namespace servicetest;
using pizzeria::TaskStatus;
using pizzeria::WaiterController;

constexpr glm::vec3 kWaiters{-12, 0, 0};
constexpr glm::vec3 kKitchen{-8, 0, 10};
constexpr glm::vec3 kBin{12, 0, 14};
constexpr glm::vec3 kTable{8, 0, -8};
// At (5.5, 0, -8), about 23 units from the bin, which leaves a wide gap between a waiter asleep at
// the bin and one that stopped on its way.
constexpr glm::vec3 kTableZone = kTable + glm::vec3(-2.5f, 0, 0);
constexpr float kWalkSpeed = 5;  // the test waiter's agent speed

// The service floor with a staff room, a bin at the board's trash point and a
// staff feature table: hiring 0, 1, 2, 2.5; speed 1, 1.15, 0.5, 1.8; capacity 2, 3, 3.7.
class StaffTest : public ServiceFixture {
 protected:
  StaffTest() {
    // Goes by index, so it depends on the base fixture listing the trash point third among its
    // objects. The bin is put on the same spot, because the board sends trash there.
    scene["objects"][2]["transform"]["position"] = Vec(kBin);  // the board's trash point
    Add(Object("Waiters", kWaiters));
    Json& level = LevelFields();
    level["_waiterParent"] = "Waiters";
    level["_waiterTemplate"] = "waiter";
    level["featuresUpgradeLevelDesign"] =
        Json::array({Feature("hiring", {0, 1, 2, 2.5f}), Feature("speed", {1, 1.15f, 0.5f, 1.8f}),
                     Feature("capacity", {2, 3, 3.7f})});
    AddBin("Bin", kBin);
  }

  // Each place in the list is a level: level 3 of hiring earns 2.5. The cost is the same
  // throughout, as no test here buys an upgrade.
  static Json Feature(const std::string& name, const std::vector<float>& earnings) {
    Json entries = Json::array();
    for (size_t i = 0; i < earnings.size(); ++i) {
      entries.push_back({{"level", static_cast<int>(i)}, {"cost", 100}, {"earning", earnings[i]}});
    }
    return Json{{"featureDatabaseName", name}, {"target", 1}, {"levelCostEarning", entries}};
  }

  // Changes the save and not the running level, so it has to come before Open; later changes go
  // through Level(). StaffLevels(1, 3, 1) picks one waiter, speed 1.8 and capacity 3.
  void StaffLevels(int hiring, int speed, int capacity) {
    auto& features = save.levels.Get("level-1")->staffFeatures;
    features.Get("hiring")->level = hiring;
    features.Get("speed")->level = speed;
    features.Get("capacity")->level = capacity;
  }

  // A kitchen whose serving zone lies one unit in front of it, where staff load.
  void AddKitchen(double secondsPerPizza, int room = 8) {
    Add(Station(
        "Kitchen", "KitchenController", kKitchen,
        {{"_isServingStation", true}, {"_operationSpeed", secondsPerPizza}, {"_maxCapacityForServingArea", room}}));
    Add(Zone("KitchenZone", "Server", "Kitchen", kKitchen + glm::vec3(0, 0, 1)));
  }

  // A register with a cashier and a receiving zone at its staff point. A slow sale
  // sells once as soon as stock comes and then waits: each register asks once.
  void AddStaffedRegister(const std::string& name, const glm::vec3& at, float saleSeconds = 100) {
    RegisterLayout layout;
    layout.name = name;
    layout.at = at;
    layout.operationSpeed = saleSeconds;
    AddRegister(layout);
    Add(Zone(name + "Zone", "Receiver", name, at + glm::vec3(0, 0, 2)));
  }

  // A table with four chairs whose staff point is its trash zone.
  void AddTrashTable() {
    // AddTable has to come first, because the loop finds the table by name and patches its first
    // component; with no match it would change nothing.
    AddTable("Table", kTable, 4);
    for (Json& object : scene["objects"]) {
      if (object["name"] == "Table") object["components"][0]["fields"]["_receivingArea"] = "Table/TrashPoint";
    }
    Add(Zone("TableZone", "Server", "Table", kTableZone));
  }

  // One waiter of capacity 3, a kitchen baking a pizza every 3 s and one register.
  WaiterController& OneWaiterOfCapacityThree() {
    // Levels 1, 0, 1 mean one waiter at plain speed with room for three. Baking takes long enough
    // that the waiter has to stand at the oven, so its load can be watched growing.
    StaffLevels(1, 0, 1);
    AddKitchen(3);
    AddStaffedRegister("Register", {4, 0, 2});
    Open();
    return Waiter(0);
  }
  TableController& Table() { return Get<TableController>("Table"); }
  pizzeria::TaskManager& Board() { return Get<pizzeria::TaskManager>("Board"); }
  // Throws and does not return null, so a test that expects too many waiters fails with the index
  // in its message instead of crashing. Indexes follow the hiring order.
  WaiterController& Waiter(size_t index) {
    const auto& hired = Level().WaiterControllers;
    if (index >= hired.size() || !hired[index]) throw std::runtime_error("no waiter " + std::to_string(index));
    return *hired[index].get();
  }
  // A waiter can load or unload only while its collider is on, so this tells the walk from the
  // exchange. One without a collider counts as off.
  static bool BodyOn(const WaiterController& waiter) {
    const auto* body = waiter.gameObject().GetComponent<engine::Collider>();
    return body && body->enabled();
  }
  static float FloorDistance(const WaiterController& waiter, const glm::vec3& point) {
    const glm::vec3 at = waiter.transform().position();
    return std::hypot(at.x - point.x, at.z - point.z);
  }
  std::shared_ptr<pizzeria::TaskListModel> TaskOf(const pizzeria::StationController& station) {
    for (const auto& task : Board().tasks()) {
      if (task->StationID == station.receivingStationID()) return task;
    }
    return nullptr;
  }
};

// ---- hiring, speed and capacity ----

struct HiringCase {
  const char* name;
  int hiringLevel;
  size_t hired;
};

class HiringTest : public StaffTest, public ::testing::WithParamInterface<HiringCase> {};

TEST_P(HiringTest, TheSavedLevelHiresRoundedUpSleepingWorkersScatteredInTheStaffRoom) {
  // Speed level 1 is 1.15 and capacity level 2 is 3.7, so each waiter should walk at 5.75 and
  // carry 3. With nobody hired the loop has nothing to look at and the two size checks carry the
  // case.
  StaffLevels(GetParam().hiringLevel, 1, 2);
  Open();
  RunFrames(2);
  ASSERT_EQ(Level().WaiterControllers.size(), GetParam().hired);
  EXPECT_EQ(Board().agents().size(), GetParam().hired) << "each registers itself on the board";
  for (size_t i = 0; i < GetParam().hired; ++i) {
    const WaiterController& waiter = Waiter(i);
    SCOPED_TRACE("waiter " + std::to_string(i));
    EXPECT_EQ(waiter.gameObject().parent(), &Find("Waiters"));
    const glm::vec3 offset = waiter.firstPosition() - kWaiters;
    EXPECT_LE(std::abs(offset.x), 1.5f + 1e-4f);
    EXPECT_LE(std::abs(offset.z), 1.5f + 1e-4f);
    EXPECT_EQ(waiter.NpcMode, NPCModes::Sleep);
    EXPECT_TRUE(waiter.gameObject().Find("Zzz")->activeSelf()) << "asleep shows its Zzz";
    EXPECT_FALSE(BodyOn(waiter)) << "a sleeper's body is off";
    EXPECT_EQ(waiter.maxCapacity(), 3) << "3.7 carries 3";
    EXPECT_FLOAT_EQ(waiter.navMesh()->speed, kWalkSpeed * 1.15f);
  }
}

INSTANTIATE_TEST_SUITE_P(Levels, HiringTest,
                         ::testing::Values(HiringCase{"None", 0, 0}, HiringCase{"One", 1, 1},
                                           HiringCase{"TwoAndAHalfIsThree", 3, 3}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(StaffTest, HiringOnlyGrowsAndEveryWorkerGetsTheCurrentSpeedAndCapacity) {
  StaffLevels(1, 3, 1);
  Open();
  ASSERT_EQ(Level().WaiterControllers.size(), 1u);
  Level().SetStaffHiring(0.5f);
  EXPECT_EQ(Level().WaiterControllers.size(), 1u) << "workers are never removed";
  // Rounded up to three, which adds two to the one already there. The newcomers get speed and
  // capacity from the level, with no call made for them.
  Level().SetStaffHiring(2.1f);
  ASSERT_EQ(Level().WaiterControllers.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Waiter(i).maxCapacity(), 3) << i;
    EXPECT_FLOAT_EQ(Waiter(i).navMesh()->speed, kWalkSpeed * 1.8f) << i;
  }
}

struct SpeedCase {
  float staffSpeed;
  // The expected clip speed, held between 0.9 and 1.3: at 0.5 the agent slows to 2.5 but the clip
  // plays at 0.9, and at 1.8 the agent does 9 and the clip 1.3.
  float runMultiplier;
};

class StaffSpeedTest : public StaffTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(StaffSpeedTest, TheAgentTakesTheWholeMultiplierAndTheRunClipAHeldOne) {
  StaffLevels(1, 0, 0);
  Open();
  Level().SetStaffSpeed(GetParam().staffSpeed);
  EXPECT_FLOAT_EQ(Waiter(0).navMesh()->speed, kWalkSpeed * GetParam().staffSpeed);
  EXPECT_FLOAT_EQ(Waiter(0).gameObject().GetComponent<engine::Animator>()->GetFloat("RunMultiplier"),
                  GetParam().runMultiplier);
}

INSTANTIATE_TEST_SUITE_P(Clamp, StaffSpeedTest,
                         ::testing::Values(SpeedCase{0.5f, 0.9f}, SpeedCase{1.15f, 1.15f}, SpeedCase{1.8f, 1.3f}));

// ---- supply tasks ----

TEST_F(StaffTest, ThreeTasksAndTwoWaitersTheOldestTwoGoOutInHiringOrderTheThirdWaits) {
  StaffLevels(2, 0, 0);
  // Baking is fast here, so that waiters and not pizzas are in short supply.
  AddKitchen(0.5);
  const std::vector<std::string> registers{"Left", "Middle", "Right"};
  for (size_t i = 0; i < registers.size(); ++i) {
    AddStaffedRegister(registers[i], {-4.0f + 6.0f * static_cast<float>(i), 0, 2});
  }
  Open();
  ASSERT_TRUE(RunUntil([&] { return Board().tasks().size() == 3; }, 30)) << "every register asks for pizzas";
  RunFrames(1);  // the board hands out in its own update
  // A copy: the board's own list shrinks as tasks are done, while these pointers keep their places
  // and stay readable to the end.
  const auto tasks = Board().tasks();
  EXPECT_EQ(tasks[0]->AgentManager.get(), &Waiter(0));
  EXPECT_EQ(tasks[1]->AgentManager.get(), &Waiter(1));
  EXPECT_EQ(tasks[2]->TaskStatus, TaskStatus::New) << "both waiters are busy";
  EXPECT_EQ(tasks[2]->AgentManager.get(), nullptr);

  ASSERT_TRUE(RunUntil([&] { return tasks[2]->TaskStatus != TaskStatus::New; }, 60));
  EXPECT_TRUE(Waiter(0).ActiveTaskHandler == tasks[2] || Waiter(1).ActiveTaskHandler == tasks[2])
      << "the first waiter to fall asleep takes it";
  ASSERT_TRUE(RunUntil(
      [&] {
        return Board().tasks().empty() && Waiter(0).NpcMode == NPCModes::Sleep && Waiter(1).NpcMode == NPCModes::Sleep;
      },
      60));
  for (const std::string& name : registers) {
    // Two brought; the slow desk sold one at once to its waiting guest.
    EXPECT_EQ(Register(name).receivingObjects().size(), 1u) << name;
  }
  // Counts runs, not pizzas: three runs brought six.
  EXPECT_EQ(Waiter(0).suppliesDelivered() + Waiter(1).suppliesDelivered(), 3);
}

TEST_F(StaffTest, ACapacityOfThreeLeavesTheOvenOnlyWithThreePizzasBodyOnOnlyThere) {
  WaiterController& waiter = OneWaiterOfCapacityThree();
  ASSERT_TRUE(RunUntil([&] { return waiter.NpcMode == NPCModes::Take; }, 20));
  // The oven is at least nine units from any place in the staff room, close to two seconds at
  // speed 5, so a few frames after setting out the waiter cannot have arrived.
  RunFrames(5);
  EXPECT_GT(FloorDistance(waiter, kKitchen + glm::vec3(0, 0, 1)), 1.0f) << "still walking";
  EXPECT_FALSE(BodyOn(waiter)) << "no exchange on the way";

  std::vector<int> loadsSeenAtTheOven;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Notes a load only when it differs from the last one, so that many frames at the oven
        // with the same load give one entry. The first look counts as well, with 0 pizzas.
        if (waiter.NpcMode == NPCModes::Take && BodyOn(waiter) &&
            (loadsSeenAtTheOven.empty() || loadsSeenAtTheOven.back() != waiter.carriedCount())) {
          loadsSeenAtTheOven.push_back(waiter.carriedCount());
        }
        return waiter.NpcMode == NPCModes::Drop;
      },
      40));
  // The third pizza lands in the frame it leaves.
  EXPECT_EQ(loadsSeenAtTheOven, (std::vector<int>{0, 1, 2})) << "it waits for each pizza at the oven";
  EXPECT_EQ(waiter.carriedCount(), 3);
  EXPECT_FALSE(BodyOn(waiter)) << "off again for the walk";

  ASSERT_TRUE(RunUntil([&] { return waiter.NpcMode == NPCModes::Sleep; }, 20));
  EXPECT_LT(FloorDistance(waiter, Find("Register/DropPoint").transform().position()), 0.5f)
      << "asleep where it unloaded";
  // One sold at once to the waiting guest; the slow desk keeps the other two.
  EXPECT_EQ(Register().receivingObjects().size(), 2u);
  EXPECT_TRUE(Board().tasks().empty());
}

struct StockedFirstCase {
  const char* name;
  // How many pizzas the waiter holds when the player steps in; this decides whether it goes to
  // sleep at once or finishes the delivery.
  int carriedWhenStocked;
};

class StockedFirstTest : public StaffTest, public ::testing::WithParamInterface<StockedFirstCase> {};

TEST_P(StockedFirstTest, ThePlayerStocksTheCounterFirst) {
  WaiterController& waiter = OneWaiterOfCapacityThree();
  const int carried = GetParam().carriedWhenStocked;
  ASSERT_TRUE(RunUntil([&] { return waiter.NpcMode == NPCModes::Take && waiter.carriedCount() == carried; }, 30));
  ASSERT_NE(TaskOf(Register()), nullptr);
  const glm::vec3 stockedAt = waiter.transform().position();

  Stock(Register(), ObjectType::Pizza, 1);  // the player's pizza, sold at once
  RunFrames(2);
  if (carried == 0) {
    EXPECT_EQ(waiter.NpcMode, NPCModes::Sleep) << "empty-handed, it sleeps where it is";
    RunSeconds(2);
    // At speed 5 two more seconds would take a walking waiter 10 units, so staying within 0.3
    // means that it stopped.
    EXPECT_LT(glm::length(waiter.transform().position() - stockedAt), 0.3f);
    EXPECT_EQ(waiter.suppliesDelivered(), 0);
  } else {
    EXPECT_EQ(waiter.NpcMode, NPCModes::Drop) << "it brings what it has";
    ASSERT_TRUE(RunUntil([&] { return waiter.NpcMode == NPCModes::Sleep; }, 20));
    EXPECT_EQ(Register().receivingObjects().size(), static_cast<size_t>(carried));
    EXPECT_EQ(waiter.suppliesDelivered(), 1);
  }
  EXPECT_EQ(waiter.carriedCount(), 0);
  EXPECT_TRUE(Board().tasks().empty()) << "the closed task is gone with its waiter asleep";
}

INSTANTIATE_TEST_SUITE_P(Cases, StockedFirstTest,
                         ::testing::Values(StockedFirstCase{"BeforeLoading", 0}, StockedFirstCase{"WithOnePizza", 1}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- trash tasks ----

class TrashTaskTest : public StaffTest, public ::testing::WithParamInterface<bool> {};

// Four guests eat four pizzas; the meal leaves four pieces of trash and a task.
TEST_P(TrashTaskTest, ATrashTaskEndsOnlyWithTheTablesLastPiece) {
  const bool playerClearsFirst = GetParam();
  StaffLevels(1, 0, 0);
  AddTrashTable();
  Add(Carrier("Player", {-15, 0, -15}, 1, "PlayerTag"));
  Open();
  Stock(Table(), ObjectType::Pizza, 4);
  for (int guest = 0; guest < 4; ++guest) Table().ReadyForConsume();
  // Both parts are needed, since the count goes up while the guests still eat.
  ASSERT_TRUE(RunUntil([&] { return Table().consumedFoodCount() == 4 && !Table().isStartTheConsume(); }, 20));
  WaiterController& waiter = Waiter(0);
  // The player has only to stand in the zone to take the trash, and is there long before the
  // waiter, who has some 19 units to walk.
  if (playerClearsFirst) Teleport("Player", kTableZone);

  ASSERT_TRUE(RunUntil([&] { return waiter.NpcMode != NPCModes::Sleep; }, 5)) << "the meal's trash task";
  // Stays -1 if the waiter never leaves the table. Each departure overwrites the value, so the
  // last one counts.
  int trashLeftWhenItLeftTheTable = -1;
  NPCModes before = waiter.NpcMode;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Compares with the mode of the look before, because the count has to be read in the very
        // frame the waiter leaves the table.
        if (before == NPCModes::Take && waiter.NpcMode != NPCModes::Take) {
          trashLeftWhenItLeftTheTable = Table().consumedFoodCount();
        }
        before = waiter.NpcMode;
        return waiter.NpcMode == NPCModes::Sleep;
      },
      30));
  RunSeconds(0.5);  // the last bags land in the bin
  EXPECT_TRUE(Board().tasks().empty());
  EXPECT_EQ(Table().consumedFoodCount(), 0);
  if (playerClearsFirst) {
    EXPECT_EQ(Get<pizzeria::StandingCarrier>("Player").carriedCount(), 4);
    EXPECT_GT(FloorDistance(waiter, kBin), 5.0f) << "nothing to bin: it sleeps on the way";
    EXPECT_EQ(waiter.trashRunsDone(), 0);
  } else {
    EXPECT_EQ(trashLeftWhenItLeftTheTable, 0) << "it leaves the table only after the last piece";
    EXPECT_LT(FloorDistance(waiter, kBin), 2.5f) << "asleep at the bin";
    EXPECT_EQ(waiter.trashRunsDone(), 1);
    const auto& pool = Level().poolingObjects();
    EXPECT_EQ(std::count_if(pool.begin(), pool.end(),
                            [](const auto& entry) { return entry.ObjectType == ObjectType::Trash; }),
              4)
        << "the bin parks all four";
  }
  EXPECT_EQ(waiter.carriedCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(WhoTakesTheTrash, TrashTaskTest, ::testing::Bool(),
                         [](const auto& test) { return std::string(test.param ? "PlayerFirst" : "WaiterAlone"); });

}  // namespace

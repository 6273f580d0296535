/*
 * Checks a walk-in register from spawning to payment: who may sell, when the spawn and sale timers
 * fire, what an order pays, and how sales feed the upgrades, the lifetime counter and the
 * tutorial. A test sets the layout and customer templates, calls Open, then alternates between
 * stocking the desk and running frames until a condition holds. Payment is read from the pile
 * named RegisterMoney, which receives an order's money in one sum when the order is complete. An
 * ordinary guest orders two items at 10 each, so 20 in the pile marks one finished order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/service/NormalCustomerController.h"
#include "game/staff/TaskManager.h"
#include "game/vocabulary/TutorialCheckTarget.h"

namespace {

using namespace servicetest;
using pizzeria::AchievementName;
using pizzeria::DataKey;
using pizzeria::PlayerPrefsManager;

class CashRegisterTest : public ServiceFixture {};

TEST_F(CashRegisterTest, AnUnattendedDeskFillsItsQueueAndSellsNothing) {
  RegisterLayout layout;
  layout.cashier = false;
  AddRegister(layout);
  Open();
  // Six items are stocked so that the missing attendant is the sole reason why nothing is sold; an
  // empty desk would hold back sales too.
  Stock(Register(), ObjectType::Pizza, 6);
  RunSeconds(10);
  const auto& queue = Register().customerQueue();
  ASSERT_EQ(queue.size(), 3u);
  for (size_t i = 0; i < queue.size(); ++i) {
    EXPECT_EQ(queue[i]->GetComponent<CustomerController>()->QueuePosition, static_cast<int>(i));
  }
  EXPECT_EQ(Head(Register())->NpcMode, NPCModes::Take) << "the head has arrived and waits";
  EXPECT_EQ(Register().receivingObjects().size(), 6u);
  EXPECT_EQ(Pile("RegisterMoney").earnedMoney(), 0);
  // Ten seconds have passed, so a value above 8 shows that the timer was not reset after the third
  // guest. That surplus is what lets the next free place be filled within a single frame further
  // down.
  EXPECT_GT(Register().elapsedTimeForCustomer(), 8.0f) << "the spawn timer keeps counting while the queue is full";

  // The player steps onto the desk: selling starts, and a freed place is filled on the next frame.
  engine::GameObject& body = engine.activeScene()->CreateGameObject("Player");
  body.SetTag("PlayerTag");
  body.transform().SetPosition({0, 0, 4.5f});
  auto& box = body.AddComponent<engine::BoxCollider>();
  box.size = {0.6f, 1.8f, 0.6f};
  box.center = {0, 0.9f, 0};
  body.AddComponent<engine::Rigidbody>().bodyType = engine::RigidbodyType::Kinematic;
  ASSERT_TRUE(RunUntil([&] { return Register().isPlayerOnDesk(); }, 0.5));
  auto& mark = Get<engine::MeshRenderer>("Register/Mark");
  EXPECT_EQ(mark.material().name, "attended");
  RunSeconds(0.2);
  EXPECT_NEAR(mark.transform().localScale().x, 1.2f, 1e-5f) << "the mark grows while the player stands on it";
  // The address serves just to recognise the old head: the wait below ends when another guest
  // stands at the front.
  engine::GameObject* firstHead = queue.front().get();
  ASSERT_TRUE(RunUntil([&] { return Register().customerQueue().front().get() != firstHead; }, 5));
  EXPECT_EQ(Register().customerQueue().size(), 2u);
  RunFrames(1);
  EXPECT_EQ(Register().customerQueue().size(), 3u) << "the timer was past the interval already";
  EXPECT_EQ(Pile("RegisterMoney").earnedMoney(), 20);

  // Far enough from the desk to end the contact, after which the mark has to go back to its first
  // material and size.
  body.transform().SetPosition({20, 0, 20});
  ASSERT_TRUE(RunUntil([&] { return !Register().isPlayerOnDesk(); }, 0.5));
  RunSeconds(0.2);
  EXPECT_EQ(mark.material().name, "empty");
  EXPECT_NEAR(mark.transform().localScale().x, 1.0f, 1e-5f);
}

// Frames of a quarter second add up exactly: the timers meet their intervals on the dot.
TEST_F(CashRegisterTest, SpawnsStrictlyAfterItsIntervalAndSellsOnTheDot) {
  // The first frame and three quarter-second frames add up to the interval exactly.
  float interval = static_cast<float>(kFrame);
  // The quarter seconds are added one by one, and not as 0.75, so that the rounding is the same as
  // in a timer that adds up frame times in a float. The exact comparisons below depend on this.
  for (int frame = 0; frame < 3; ++frame) interval += 0.25f;
  RegisterLayout layout;
  layout.spawnSpeed = interval;
  layout.operationSpeed = 0.5f;
  layout.maxQueue = 1;
  AddRegister(layout);
  UseCustomers("vip-customer", "vip-customer");  // four items each
  Open();
  // Opening the scene has already run one frame of kFrame, so three more bring the timer to the
  // interval itself. Nobody has spawned by then, and the fourth frame takes the timer past it.
  for (int frame = 0; frame < 3; ++frame) RunFrames(1, 0.25);
  ASSERT_EQ(Register().elapsedTimeForCustomer(), interval);
  EXPECT_TRUE(Register().customerQueue().empty()) << "equal is not enough";
  RunFrames(1, 0.25);
  ASSERT_EQ(Register().customerQueue().size(), 1u);
  // A spawn sets the timer back to zero and drops the surplus; carrying it over would leave 0.25
  // here.
  EXPECT_EQ(Register().elapsedTimeForCustomer(), 0.0f);

  CustomerController* customer = Head(Register());
  ASSERT_TRUE(RunUntil([&] { return customer->NpcMode == NPCModes::Take; }, 10, 0.25));
  Stock(Register(), ObjectType::Pizza, 4);
  // The sale timer stands at its interval since the station started: the first item goes at once.
  std::vector<int> carried;
  // With an interval of 0.5 and frames of 0.25, an item goes over on frames 1, 3, 5 and 7. If the
  // sale timer had to exceed its interval, as the spawn timer does, the second item would come a
  // frame later.
  for (int frame = 0; frame < 7; ++frame) {
    RunFrames(1, 0.25);
    carried.push_back(customer->ReceivedCount());
  }
  EXPECT_EQ(carried, (std::vector<int>{1, 1, 2, 2, 3, 3, 4}));
}

TEST_F(CashRegisterTest, AFourItemOrderPaysPriceAndProfitUpAtTheFourthItem) {
  AddRegister(RegisterLayout{});
  UseCustomers("vip-customer", "vip-customer");
  Open();
  // The profit is added to the price of each item: (10 + 2) × 4 = 48, paid at the fourth item. The
  // check at three items shows that nothing is paid in parts.
  Level().SetPlayerProfitUp(2);
  CustomerController* customer = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        // The predicate stores the head on each call, so when the wait succeeds the pointer names
        // the guest that has arrived, and it stays usable after that guest leaves the queue.
        customer = Head(Register());
        return customer && customer->NpcMode == NPCModes::Take;
      },
      10));
  // The rest of the test counts on an order of four, so a different draw stops it here instead of
  // failing later with a misleading sum.
  ASSERT_EQ(customer->maxCapacity(), 4);
  Stock(Register(), ObjectType::Pizza, 4);
  ASSERT_TRUE(RunUntil([&] { return customer->ReceivedCount() == 3; }, 5));
  EXPECT_EQ(Pile("RegisterMoney").earnedMoney(), 0);
  EXPECT_EQ(Register().soldItems(), 0) << "an order counts as sold when it is complete";
  ASSERT_TRUE(RunUntil([&] { return customer->ReceivedCount() == 4; }, 5));
  EXPECT_EQ(Pile("RegisterMoney").earnedMoney(), 48);
  EXPECT_EQ(Register().soldItems(), 4);
  EXPECT_EQ(customer->NpcMode, NPCModes::Die) << "a take-away guest leaves";
  EXPECT_EQ(TotalSold(), 4);
  // It walks back to where it came from and is parked there.
  ASSERT_TRUE(RunUntil([&] { return !customer->gameObject().activeSelf(); }, 10));
  EXPECT_EQ(customer->NpcMode, NPCModes::Die);
  EXPECT_NEAR(customer->firstPosition().z, -2, 0.05f) << "the spawn point is its exit";
}

TEST_F(CashRegisterTest, WithoutStockItRingsOncePostsOneTaskAndResumesWhenStocked) {
  AddRegister(RegisterLayout{});
  Open();
  ASSERT_TRUE(RunUntil([&] { return Head(Register()) && Head(Register())->NpcMode == NPCModes::Take; }, 10));
  // Two seconds cover many frames without stock, so a register that rang or posted a task on each
  // frame would show up in both counts.
  RunSeconds(2);
  int bells = 0;
  for (const auto& [name, option] : Sound().played) bells += name == pizzeria::SoundEffectName::Bell;
  EXPECT_EQ(bells, 1);
  EXPECT_TRUE(Register().hasActiveTask());
  EXPECT_EQ(Get<pizzeria::TaskManager>("Board").tasks().size(), 1u);
  // Two items make one whole order. The task has to close during the stocking itself, because no
  // frame runs before the next check.
  Stock(Register(), ObjectType::Pizza, 2);
  EXPECT_FALSE(Register().hasActiveTask()) << "the stock that came closes the task";
  ASSERT_TRUE(RunUntil([&] { return Pile("RegisterMoney").earnedMoney() == 20; }, 2));
}

TEST_F(CashRegisterTest, HiringTheCashierShowsItAndRemovesTheCapsule) {
  RegisterLayout layout;
  layout.cashier = false;
  AddRegister(layout);
  Open();
  EXPECT_FALSE(Find("Register/Cashier").activeSelf());
  Register().UpgradeStaff();
  RunFrames(1);
  EXPECT_TRUE(Register().isCashierActive());
  EXPECT_TRUE(Find("Register/Cashier").activeSelf());
  EXPECT_EQ(Find("Register").GetComponent<engine::CapsuleCollider>(), nullptr);
  // No player is in this scene, so a hired cashier alone is enough to make the desk attended.
  EXPECT_EQ(Get<engine::MeshRenderer>("Register/Mark").material().name, "attended");
}

struct PriceCase {
  const char* name;
  pizzeria::UpgradeTypes type;
  float rate;
  int expected;
};

// The fixture already derives from the test base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class RegisterPriceTest : public CashRegisterTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(RegisterPriceTest, UpdatesItsPriceAndThePile) {
  AddRegister(RegisterLayout{});
  Open();
  // The pile keeps a price of its own, so an upgrade has to reach both; the test reads the two
  // separately.
  Register().UpdatePrice(GetParam().type, GetParam().rate);
  EXPECT_EQ(Register().price(), GetParam().expected);
  EXPECT_EQ(Pile("RegisterMoney").Price(), GetParam().expected);
}

// The starting price is 10. Value replaces it, so 14.9 gives 14; the fixed increment adds, so 10 +
// 2.7 = 12.7 gives 12; the rate multiplies, so 10 × 1.55 = 15.5 gives 15. The fraction is cut off,
// not rounded.
INSTANTIATE_TEST_SUITE_P(Upgrades, RegisterPriceTest,
                         ::testing::Values(PriceCase{"Value", pizzeria::UpgradeTypes::Value, 14.9f, 14},
                                           PriceCase{"Fixed", pizzeria::UpgradeTypes::FixedIncreament, 2.7f, 12},
                                           PriceCase{"Rate", pizzeria::UpgradeTypes::Rate, 1.55f, 15}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- the lifetime counter and its achievements ----

struct SalesCase {
  const char* name;
  ObjectType kind;
  int totalBefore;
  // Achievements stored as unlocked before the sale; the register has to pass over these when it
  // looks for one to report.
  std::vector<DataKey> flags;
  int totalAfter;
  std::vector<AchievementName> reported;
};

class SalesCounterTest : public CashRegisterTest, public ::testing::WithParamInterface<SalesCase> {};

TEST_P(SalesCounterTest, CountsCompletedPizzaOrdersAndReportsOneAchievement) {
  const SalesCase& c = GetParam();
  RegisterLayout layout;
  layout.kind = c.kind;
  AddRegister(layout);
  Open();
  // The total and flags are stored after Open, so the register has to use the stored values at the
  // time of the sale and not a copy from its start.
  PlayerPrefsManager::SaveData(DataKey::TotalPizzaSell, c.totalBefore);
  for (DataKey flag : c.flags) PlayerPrefsManager::SaveData(flag, true);
  Stock(Register(), c.kind, 2);
  // An income of 20 means that one order of two was completed, so the total may have grown by two
  // at most.
  ASSERT_TRUE(RunUntil([&] { return Pile("RegisterMoney").earnedMoney() == 20; }, 10));
  EXPECT_EQ(TotalSold(), c.totalAfter);
  EXPECT_EQ(Social().reported, c.reported);
  for (AchievementName name : c.reported) {
    // A name that matches neither of the first two falls through to the last flag, so another
    // achievement would need its own branch here.
    const DataKey flag = name == AchievementName::Sell100Pizzas     ? DataKey::UnlockedSell100Achievement
                         : name == AchievementName::Sell10000Pizzas ? DataKey::UnlockedSell10000Achievement
                                                                    : DataKey::UnlockedSell1000000Achievement;
    EXPECT_TRUE(PlayerPrefsManager::GetData<bool>(pizzeria::DataType::Boolean, flag)) << "stored on success";
  }
}

constexpr DataKey k100 = DataKey::UnlockedSell100Achievement;
constexpr DataKey k10000 = DataKey::UnlockedSell10000Achievement;
constexpr DataKey kLast = DataKey::UnlockedSell1000000Achievement;

// Each case sells two items. 98 + 2 reaches the first threshold and 9998 + 2 the second, while
// 99997 + 2 = 99999 stays one short of the third. A total of 20002 is past two thresholds, yet one
// order reports just the smallest that is not stored. With all three flags stored counting stops,
// so 500 stays 500.
INSTANTIATE_TEST_SUITE_P(
    Ladder, SalesCounterTest,
    ::testing::Values(
        SalesCase{"BelowTheFirst", ObjectType::Pizza, 0, {}, 2, {}},
        SalesCase{"ReachesOneHundred", ObjectType::Pizza, 98, {}, 100, {AchievementName::Sell100Pizzas}},
        SalesCase{"BoxesCount", ObjectType::PizzaBox, 9998, {k100}, 10000, {AchievementName::Sell10000Pizzas}},
        SalesCase{"TheLastAtOneHundredThousand",
                  ObjectType::Pizza,
                  99998,
                  {k100, k10000},
                  100000,
                  {AchievementName::Sell1000000Pizzas}},
        SalesCase{"JustShortOfTheLast", ObjectType::Pizza, 99997, {k100, k10000}, 99999, {}},
        SalesCase{"TheSmallestMissingFirst", ObjectType::Pizza, 20000, {}, 20002, {AchievementName::Sell100Pizzas}},
        SalesCase{"ConesDoNotCount", ObjectType::Cone, 98, {}, 98, {}},
        SalesCase{"StopsOnceAllAreStored", ObjectType::Pizza, 500, {k100, k10000, kLast}, 500, {}}),
    [](const auto& test) { return std::string(test.param.name); });

// ---- the sales tutorial step ----

class SalesTutorialTest : public CashRegisterTest {
 protected:
  // Sets the four level fields that describe the awaited step. The register compares the kind, the
  // mode and the target with its own sale, and the mismatch cases change one of them at a time.
  void Arm(ObjectType watched, bool mode, pizzeria::TutorialCheckTarget target) {
    Level().isTutorialPhaseActive = true;
    Level().TutorialTargetObject = watched;
    Level().TutorialMode = mode;
    Level().TutorialCheckTargetHandler = target;
  }
};

TEST_F(SalesTutorialTest, AWalkInRegisterCompletesTheStepWhenItsSecondOrderStarts) {
  AddRegister(RegisterLayout{});
  Open();
  Arm(ObjectType::Pizza, false, pizzeria::TutorialCheckTarget::CashDesk);
  // With orders of two, the third pizza starts the second order but cannot finish it. Reaching a
  // count of two therefore shows that orders count from their first item.
  Stock(Register(), ObjectType::Pizza, 3);
  ASSERT_TRUE(RunUntil([&] { return Register().tutorialSaleCount() == 1; }, 10));
  EXPECT_TRUE(Level().isTutorialPhaseActive) << "one order is not enough";
  ASSERT_TRUE(RunUntil([&] { return Register().tutorialSaleCount() == 2; }, 10));
  EXPECT_FALSE(Level().isTutorialPhaseActive) << "the second order reports the step";
}

struct TutorialMismatch {
  const char* name;
  ObjectType watched;
  bool mode;
  pizzeria::TutorialCheckTarget target;
};

class SalesTutorialMismatchTest : public SalesTutorialTest, public ::testing::WithParamInterface<TutorialMismatch> {};

TEST_P(SalesTutorialMismatchTest, OtherStepsAreNotCounted) {
  AddRegister(RegisterLayout{});
  Open();
  Arm(GetParam().watched, GetParam().mode, GetParam().target);
  Stock(Register(), ObjectType::Pizza, 4);
  // 40 is two finished orders, which would have completed a matching step, so a count of zero can
  // be put down to the mismatch.
  ASSERT_TRUE(RunUntil([&] { return Pile("RegisterMoney").earnedMoney() == 40; }, 15));
  EXPECT_EQ(Register().tutorialSaleCount(), 0);
  EXPECT_TRUE(Level().isTutorialPhaseActive);
}

INSTANTIATE_TEST_SUITE_P(Steps, SalesTutorialMismatchTest,
                         ::testing::Values(TutorialMismatch{"OtherKind", ObjectType::PizzaBox, false,
                                                            pizzeria::TutorialCheckTarget::CashDesk},
                                           TutorialMismatch{"PutDownStep", ObjectType::Pizza, true,
                                                            pizzeria::TutorialCheckTarget::CashDesk},
                                           TutorialMismatch{"CharacterStep", ObjectType::Pizza, false,
                                                            pizzeria::TutorialCheckTarget::Character}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace

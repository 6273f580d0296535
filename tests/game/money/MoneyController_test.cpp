/*
 * Tests how a money pile turns sales into a stack of bills, pays them out to the player who walks
 * onto it, and reports the tutorial's money step. Each test first describes the shop and the pile
 * as scene data, then calls Open to load it, so SetShop, LevelFields and AddPile have to come
 * before Open. After that SetPrice and MoneyEarned drive the live pile, and Run advances time in
 * physics-step frames, fine enough to look at a rise or a collection halfway. Cases that differ
 * only in their values are rows of a parameterised suite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MoneyFixture.h"
#include "game/persistence/DatabaseController.h"

namespace moneytest {
namespace {

using pizzeria::DatabaseController;
using pizzeria::TutorialCheckTarget;

// The y position of a stack with this many full rows. The stack rests 0.01 below its object, so
// two rows give 2 × 0.25 - 0.01 = 0.49 and none gives -0.01.
float RowsHeight(int rows) { return kBillHeight * static_cast<float>(rows) - 0.01f; }

class MoneyPileTest : public MoneyFixture {};

// ---- the stack of bills ----

struct StackCase {
  // Becomes part of the test's name, so it must be unique within its suite and hold only letters,
  // digits and underscores, as GoogleTest requires.
  const char* name;
  int levelIndex;
  // Bills in one full row, which is also how many bill objects AddPile creates.
  int bills;
  int money;
  float height;
  // Bills left active on top of the full rows.
  int shownBills;
};

class PileStackTest : public MoneyFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(PileStackTest, FullRowsRaiseTheStackAndTheRestLiesOnTop) {
  const StackCase& c = GetParam();
  SetShop(c.levelIndex);
  PileLayout layout;
  layout.bills = c.bills;
  AddPile(layout);
  Open();

  // One unit at this price puts the whole amount on the pile in a single sale.
  Pile().SetPrice(c.money);
  Pile().MoneyEarned(1);
  // Longer than the default rise of 0.2 s, so the height is read after the stack has settled.
  Run(0.3);

  EXPECT_EQ(Pile().earnedMoney(), c.money) << "the multiplier never changes the amount";
  EXPECT_FLOAT_EQ(StackHeight(), c.height);
  EXPECT_EQ(ShownBills(), c.shownBills);
  EXPECT_FALSE(Pile().isRising());
}

// The expected rows fit money / (bills × 3^levelIndex), rounded down, while the bills on top fit
// money % bills without the shop's factor. In the second shop 17 / 18 gives no row and 17 % 6
// shows five bills; 18 fills the first row. In the third, 100 / 45 gives two rows and 100 % 5
// shows none. In the last case 1000 rows would reach 249.99, but the height is held at 14.35.
INSTANTIATE_TEST_SUITE_P(Levels, PileStackTest,
                         ::testing::Values(StackCase{"EmptyPile", 0, 4, 0, -0.01f, 0},
                                           StackCase{"FirstShopPartRow", 0, 4, 3, -0.01f, 3},
                                           StackCase{"FirstShopTwoRowsAndOne", 0, 4, 9, RowsHeight(2), 1},
                                           StackCase{"SecondShopJustShort", 1, 6, 17, -0.01f, 5},
                                           StackCase{"SecondShopFirstFullRowAt18", 1, 6, 18, RowsHeight(1), 0},
                                           StackCase{"ThirdShopDividesByNine", 2, 5, 100, RowsHeight(2), 0},
                                           StackCase{"FourthShopDividesBy27", 3, 2, 53, -0.01f, 1},
                                           StackCase{"HeightStopsAtTheTop", 0, 1, 1000, 14.35f, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// Two sales of 8 on four bills a row make two rows, then four. The second sale arrives 0.04 s into
// the 0.2 s rise, so the test sees the stack change its aim in mid-movement.
TEST_F(MoneyPileTest, TheStackEasesUpAndEndsExactlyOnItsRow) {
  PileLayout layout;
  layout.animationDuration = 0.2f;
  AddPile(layout);
  Open();
  ASSERT_FLOAT_EQ(StackHeight(), -0.01f);

  Pile().SetPrice(8);
  Pile().MoneyEarned(1);  // two rows
  Run(0.04);
  EXPECT_TRUE(Pile().isRising());
  // Kept to prove below that the new aim continues upwards from here and doesn't drop the stack
  // back to its rest.
  const float early = StackHeight();
  EXPECT_GT(early, -0.01f);
  EXPECT_LT(early, RowsHeight(2));

  // A sale during the rise aims the stack at the new height.
  Pile().MoneyEarned(1);  // four rows
  Run(0.1);
  EXPECT_GT(StackHeight(), early);
  EXPECT_LT(StackHeight(), RowsHeight(4));
  Run(0.2);
  EXPECT_FALSE(Pile().isRising());
  EXPECT_FLOAT_EQ(StackHeight(), RowsHeight(4));
}

// ---- earning ----

struct EarningCase {
  const char* name;
  int price;
  // A bonus added to the price of each unit after its fraction is cut off.
  float profitUp;
  int count;
  // What one MoneyEarned call should add to the pile.
  int earned;
};

class PileEarningTest : public MoneyFixture, public ::testing::WithParamInterface<EarningCase> {};

TEST_P(PileEarningTest, EachUnitPaysThePricePlusTheWholeProfitBonus) {
  const EarningCase& c = GetParam();
  AddPile({});
  Open();
  Level().SetPlayerProfitUp(c.profitUp);
  Pile().SetPrice(c.price);

  // Two equal calls show that sales add up and don't replace each other.
  Pile().MoneyEarned(c.count);
  Pile().MoneyEarned(c.count);

  EXPECT_EQ(Pile().earnedMoney(), 2 * c.earned);
}

// The fraction is dropped per unit, before multiplying by the count: 5 + 2 = 7, and three units
// give 21. Truncating the order's total bonus, 3 × 2.7 = 8.1, would give 23 instead.
INSTANTIATE_TEST_SUITE_P(ProfitUp, PileEarningTest,
                         ::testing::Values(EarningCase{"NoBonus", 10, 0, 2, 20},
                                           EarningCase{"BonusIsTruncated", 5, 2.7f, 1, 7},
                                           EarningCase{"TruncatedPerUnitOfAnOrder", 5, 2.7f, 3, 21},
                                           EarningCase{"BonusBelowOneAddsNothing", 4, 0.99f, 5, 20}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- the gift pile ----

struct GiftCase {
  const char* name;
  bool gift;
  int phase;
  // False when the scene should no longer have the pile after its first frame.
  bool pileStays;
  int money;
};

class GiftPileTest : public MoneyFixture, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftPileTest, TheGiftLiesOnThePileOnlyInTheFirstPhase) {
  const GiftCase& c = GetParam();
  SetShop(0, c.phase, 40);
  PileLayout layout;
  layout.gift = c.gift;
  AddPile(layout);
  Open();

  // Asks the scene directly because a missing pile is a valid result here. Before :: the name
  // engine means the namespace; with the dot it is the fixture's engine object.
  engine::GameObject* pile = engine.activeScene()->Find("Pile");
  ASSERT_EQ(pile != nullptr, c.pileStays);
  // Pile() and StackHeight() need the object, so a case whose pile is gone ends here.
  if (!pile) return;
  EXPECT_EQ(Pile().earnedMoney(), c.money);
  // 40 on four bills a row: ten full rows and nothing on top.
  EXPECT_FLOAT_EQ(StackHeight(), c.money == 40 ? RowsHeight(10) : -0.01f);
  EXPECT_EQ(ShownBills(), 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, GiftPileTest,
                         ::testing::Values(GiftCase{"GiftInPhaseZero", true, 0, true, 40},
                                           GiftCase{"GiftTakenBefore", true, 1, false, 0},
                                           GiftCase{"OrdinaryPileInPhaseZero", false, 0, true, 0},
                                           GiftCase{"OrdinaryPileLater", false, 3, true, 0}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- collecting ----

TEST_F(MoneyPileTest, WalkingOntoThePileCollectsItAllAfterHalfASecond) {
  // With the default four bills a row, 30 makes seven full rows (28) and two bills on top.
  AddPile({});
  Open();
  Pile().SetPrice(30);
  Pile().MoneyEarned(1);
  Run(0.3);
  const float fullHeight = StackHeight();
  ASSERT_FLOAT_EQ(fullHeight, RowsHeight(7));
  ASSERT_EQ(ShownBills(), 2);

  StepOn();
  // A single physics step is enough for the pile's trigger to notice the player, and the sound,
  // flag and effect start with it.
  Run(0.02);
  EXPECT_EQ(Collections(), 1);
  EXPECT_TRUE(Pile().isCollecting());
  EXPECT_TRUE(EffectShown());

  // Now 0.24 s into the collection, about halfway, so the stack must lie between its full height
  // and its rest.
  Run(0.22);
  EXPECT_LT(StackHeight(), fullHeight) << "the stack goes down while the bills fly";
  EXPECT_GT(StackHeight(), -0.01f);
  EXPECT_EQ(Level().PlayerCoin(), 0) << "nothing is paid before the half second";

  // Brings the total to 0.54 s, just past the half second at which the money is paid, saved and
  // cleared from the pile.
  Run(0.3);
  EXPECT_FALSE(Pile().isCollecting());
  EXPECT_EQ(Level().PlayerCoin(), 30);
  EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), 30);
  EXPECT_EQ(Pile().earnedMoney(), 0);
  EXPECT_FLOAT_EQ(StackHeight(), -0.01f);
  EXPECT_EQ(ShownBills(), 0);
  EXPECT_FALSE(EffectShown());

  // The player still stands in the trigger, so this second would reveal a collection of nothing.
  Run(1);
  EXPECT_EQ(Collections(), 1) << "an empty pile is not collected again";
}

// The amount is settled when a collection ends, not when it starts: 10 from before and 5 earned on
// the way pay 15 together.
TEST_F(MoneyPileTest, StandingOnThePileWhileCustomersPayCollectsAgainOnTheNextStep) {
  AddPile({});
  Open();
  Pile().SetPrice(10);
  Pile().MoneyEarned(1);
  StepOn();
  Run(0.2);
  Pile().SetPrice(5);
  Pile().MoneyEarned(1);  // paid with the running collection
  EXPECT_FALSE(Pile().isRising()) << "a collection holds the stack";

  while (Pile().isCollecting()) Run(0.02);
  EXPECT_EQ(Level().PlayerCoin(), 15);
  EXPECT_EQ(Collections(), 1);

  // A sale after the payment stays on the pile until the next physics step.
  Pile().MoneyEarned(1);
  EXPECT_EQ(Pile().earnedMoney(), 5);
  Run(0.02);
  EXPECT_EQ(Collections(), 2);
  EXPECT_TRUE(Pile().isCollecting());
  Run(0.54);
  EXPECT_EQ(Level().PlayerCoin(), 20);
  EXPECT_EQ(Pile().earnedMoney(), 0);
}

// Switching the pile off cancels the collection without paying: the 12 stay, and the stack is back
// at 12 / 4 = 3 rows.
TEST_F(MoneyPileTest, APileSwitchedOffWhileCollectingKeepsItsMoneyAndIsFreeAgain) {
  AddPile({});
  Open();
  Pile().SetPrice(12);
  Pile().MoneyEarned(1);
  StepOn();
  Run(0.2);
  ASSERT_TRUE(Pile().isCollecting());

  Find("Pile").SetActive(false);
  Run(0.5);
  EXPECT_FALSE(Pile().isCollecting());
  EXPECT_FALSE(EffectShown());
  EXPECT_EQ(Pile().earnedMoney(), 12);
  EXPECT_EQ(Level().PlayerCoin(), 0);
  EXPECT_FLOAT_EQ(StackHeight(), RowsHeight(3));

  // The player hasn't moved, so switching the pile on again must be enough to start a fresh
  // collection, which pays the 12 once.
  Find("Pile").SetActive(true);
  Run(0.6);
  EXPECT_EQ(Collections(), 2);
  EXPECT_EQ(Level().PlayerCoin(), 12);
  EXPECT_EQ(Pile().earnedMoney(), 0);
}

struct VisitorCase {
  const char* name;
  const char* tag;
  int money;
};

class PileVisitorTest : public MoneyFixture, public ::testing::WithParamInterface<VisitorCase> {};

TEST_P(PileVisitorTest, OnlyThePlayerCollectsAndOnlyMoney) {
  const VisitorCase& c = GetParam();
  AddPile({});
  Open();
  // The same body walks on in both cases; changing its tag is what makes it somebody else.
  Find("Player").SetTag(c.tag);
  Pile().SetPrice(c.money);
  Pile().MoneyEarned(1);

  StepOn();
  Run(1);

  EXPECT_EQ(Collections(), 0);
  EXPECT_FALSE(EffectShown());
  EXPECT_EQ(Pile().earnedMoney(), c.money);
  EXPECT_EQ(Level().PlayerCoin(), 0);
}

INSTANTIATE_TEST_SUITE_P(Visitors, PileVisitorTest,
                         ::testing::Values(VisitorCase{"AnotherCarrier", "Untagged", 10},
                                           VisitorCase{"PlayerOnAnEmptyPile", "PlayerTag", 0}),
                         [](const auto& test) { return std::string(test.param.name); });

struct HeadingCase {
  const char* name;
  // Where the player stands relative to the pile's position, along the world axes. At 1.5 it is
  // still inside the 4 × 4 trigger, even with the pile turned by 30 degrees.
  glm::vec3 playerOffset;
  float heading;
};

class PileEffectTest : public MoneyFixture, public ::testing::WithParamInterface<HeadingCase> {};

TEST_P(PileEffectTest, TheBillsFlyTowardsThePlayer) {
  const HeadingCase& c = GetParam();
  PileLayout layout;
  layout.at = {4, 0, 4};
  // The turned pile shows that the heading is a world angle: a player to the right gives 90, not
  // 90 plus or minus 30.
  layout.rotation = {0, 30, 0};
  AddPile(layout);
  Open();
  Pile().SetPrice(10);
  Pile().MoneyEarned(1);

  StepOn("Pile", c.playerOffset);
  Run(0.1);

  const glm::vec3 angles = Find("Pile/Effect").transform().eulerAngles();
  EXPECT_NEAR(angles.y, c.heading, 1e-3);
  // Euler angles may come back just below 360 instead of at 0. Shifting by 180 around the
  // remainder maps 359.9999 to -0.0001, so the comparison with 0 holds on both sides.
  EXPECT_NEAR(std::fmod(angles.x + 180, 360) - 180, 0, 1e-3) << "the pile's pitch is kept";
  EXPECT_NEAR(std::fmod(angles.z + 180, 360) - 180, 0, 1e-3) << "the pile's roll is kept";
}

INSTANTIATE_TEST_SUITE_P(Headings, PileEffectTest,
                         ::testing::Values(HeadingCase{"Right", {1.5f, 0, 0}, 90},
                                           HeadingCase{"Ahead", {0, 0, 1.5f}, 0},
                                           HeadingCase{"Left", {-1.5f, 0, 0}, 270},
                                           HeadingCase{"Behind", {0, 0, -1.5f}, 180}),
                         [](const auto& test) { return std::string(test.param.name); });

// ---- the money step of the tutorial ----

struct TutorialCase {
  const char* name;
  bool active;
  TutorialCheckTarget target;
  bool mode;
  // Whether starting the collection should count as the finished tutorial step.
  bool reported;
};

class PileTutorialTest : public MoneyFixture, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(PileTutorialTest, StartingACollectionReportsTheMoneyStep) {
  const TutorialCase& c = GetParam();
  // One tutorial phase of one step, then an unlock phase.
  LevelFields()["_phases"] = Json::array({Json{{"PhaseType", 1}, {"Stations", Json::array({Json::object()})}},
                                          Json{{"PhaseType", 0}, {"Stations", Json::array()}}});
  AddPile({});
  Open();
  // Written onto the live level manager, which can be reached only once Open has loaded the scene.
  Level().isTutorialPhaseActive = c.active;
  Level().TutorialCheckTargetHandler = c.target;
  Level().TutorialMode = c.mode;
  Pile().SetPrice(10);
  Pile().MoneyEarned(1);

  StepOn();
  Run(0.02);

  // A report ends the waiting step and counts in the saved phase.
  const bool stepStillWaits = Level().isTutorialPhaseActive;
  EXPECT_EQ(stepStillWaits, c.active && !c.reported);
  // Copies the level out of the loaded save, because the pointer from Get leads into data that
  // need not outlive this statement.
  const pizzeria::LevelModel shop =
      *DatabaseController::GetDataFromLocal<pizzeria::GameData>(std::nullopt).levels.Get("level-1");
  // The tutorial phase has a single step, so one report completes it and moves the saved progress
  // from 0 to 1.
  EXPECT_EQ(shop.levelProgress, c.reported ? 1 : 0);
}

// The first row meets all three conditions; each other row breaks exactly one, so a report there
// points to the condition that was ignored.
INSTANTIATE_TEST_SUITE_P(
    Steps, PileTutorialTest,
    ::testing::Values(TutorialCase{"MoneyStep", true, TutorialCheckTarget::Money, true, true},
                      TutorialCase{"NoStepWaiting", false, TutorialCheckTarget::Money, true, false},
                      TutorialCase{"StepOfTheCharacter", true, TutorialCheckTarget::Character, true, false},
                      TutorialCase{"PickUpMode", true, TutorialCheckTarget::Money, false, false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace moneytest

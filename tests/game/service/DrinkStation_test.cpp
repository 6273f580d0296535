/*
 * Exercises a drink station that calls its own guests, sells one cup to each and stops when its
 * box cannot fill another. AddDrinkStation builds the scene from a small layout, and a test then
 * opens it and watches the station's state, the pile and the two blend shapes that show the faucet
 * and the box. The box's emptiness ties it together: each pour raises it by one cup, the prompt
 * appears when too little is left, and the player's refill brings it back to zero so that calls
 * resume.
 */
#include <gtest/gtest.h>

#include <string>

#include "ServiceFixture.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/service/NormalCustomerController.h"
#include "game/stations/DrinkStationController.h"

namespace {

using namespace servicetest;
using pizzeria::DrinkStationController;
using pizzeria::SoundEffectName;

struct DrinkLayout {
  // Share of the box, in percent, that one drink uses: 20 gives five drinks from a full box.
  float cupSize = 20;
  // Seconds from a sale to the next call, so a smaller value means a faster station.
  float operationSpeed = 4;
  // Seconds to fill a box that is wholly empty; a partly empty one takes its share of this.
  float fillDuration = 2;
  int price = 7;
};

// A drink station at (6, 0, 4) whose guests stand at "DrinkSpot" in front of it,
// its pile "DrinkMoney", its faucet and drink box with one blend shape each, its
// prompt on "Canvas"; the player's carrier "Owner" waits far from it.
class DrinkStationTest : public ServiceFixture {
 protected:
  void AddDrinkStation(const DrinkLayout& layout) {
    Add(Object("Canvas", {0, 0, 0}, Json::array({Component("RectTransform")})));
    Add(Object("DrinkSpot", {6, 0, 2}));
    AddPile("DrinkMoney", {9, 0, 4});
    const Json shape{{"name", "Open"}, {"sizeDelta", Vec({0, 1, 0})}};
    Add(Object("Faucet", {6, 1, 4}, Json::array({Component("SkinnedMeshRenderer", {{"blendShapes", {shape}}})})));
    Add(Object("Box", {6, 1, 4}, Json::array({Component("SkinnedMeshRenderer", {{"blendShapes", {shape}}})})));
    Json station = Station("Drinks", "DrinkStationController", {6, 0, 4},
                           {{"_moneyController", "DrinkMoney"},
                            {"_price", layout.price},
                            {"_cupSize", layout.cupSize},
                            {"_operationSpeed", layout.operationSpeed},
                            {"_queuePosition", "DrinkSpot"},
                            {"_faucetMesh", "Faucet"},
                            {"_drinkBoxMesh", "Box"},
                            {"_faucetAnimationDuration", 0.25},
                            {"_drinkAnimationDuration", 0.5},
                            {"_fillAnimationDuration", layout.fillDuration},
                            {"_overlayTemplate", "refill-prompt"},
                            {"_parent", "Canvas"}});
    // The zone's centre is one unit in front of the station, at (6, 1, 3), and reaches one unit
    // each way. kAtCounter lies inside it and kAway far outside, so moving the player between the
    // two is enough to enter and leave.
    station["components"].push_back(
        Component("BoxCollider", {{"isTrigger", true}, {"center", Vec({0, 1, -1})}, {"size", Vec({2, 2, 2})}}));
    Add(std::move(station));
    Add(Carrier("Owner", kAway, 4, "PlayerTag"));
  }

  DrinkStationController& Drinks() { return Get<DrinkStationController>("Drinks"); }
  // Index 0 is the single shape that each of the two meshes is given above.
  float Weight(const std::string& mesh) { return Get<engine::SkinnedMeshRenderer>(mesh).GetBlendShapeWeight(0); }
  int Earned() { return Pile("DrinkMoney").earnedMoney(); }
  // A prompt that does not exist counts as not shown, so the callers need no null check of their
  // own.
  bool PromptShown() { return Drinks().prompt() && Drinks().prompt()->activeSelf(); }
  int Refills() {
    int count = 0;
    for (const auto& [name, option] : Sound().played) count += name == SoundEffectName::Refill ? 1 : 0;
    return count;
  }

  static constexpr glm::vec3 kAway{-12, 0, -12};
  static constexpr glm::vec3 kAtCounter{6, 0, 3};
};

struct CupCase {
  const char* name;
  float cupSize;
  int drinks;
  float emptiness;  // after the last drink
};

class DrinkCupTest : public DrinkStationTest, public ::testing::WithParamInterface<CupCase> {};

TEST_P(DrinkCupTest, SellsUntilTheBoxCannotFillACupThenWaitsForARefill) {
  const CupCase& c = GetParam();
  AddDrinkStation({.cupSize = c.cupSize});
  Open();
  ASSERT_NE(Drinks().prompt(), nullptr);
  EXPECT_FALSE(PromptShown());

  for (int drink = 1; drink <= c.drinks; ++drink) {
    ASSERT_TRUE(RunUntil([&] { return Drinks().isPouring(); }, 20)) << "drink " << drink;
    // The prompt comes with the last pour, before that guest has paid.
    EXPECT_EQ(PromptShown(), drink == c.drinks) << "drink " << drink;
    EXPECT_EQ(Earned(), (drink - 1) * 7);
    ASSERT_TRUE(RunUntil([&] { return !Drinks().isPouring(); }, 5));
    EXPECT_EQ(Earned(), drink * 7) << "each drink pays its price into the pile";
  }
  // Five cups of 20 use up the box exactly, so the cup that just fits is still sold. After three
  // cups of 30 only 10 is left, less than a cup, and the station stops at 90 without a smaller
  // last drink.
  EXPECT_FLOAT_EQ(Drinks().emptyRatio(), c.emptiness);
  EXPECT_FLOAT_EQ(Weight("Box"), c.emptiness);
  EXPECT_TRUE(Drinks().isEmpty());

  // Empty: nobody else is called, however long it waits.
  const engine::GameObject* last = Drinks().lastCustomer();
  // Thirty seconds are more than seven calling intervals of 4, so a station that still called
  // guests would have done so by now.
  RunSeconds(30);
  EXPECT_EQ(Drinks().lastCustomer(), last);
  EXPECT_FALSE(Drinks().isWaitingCustomer());
  EXPECT_EQ(Earned(), c.drinks * 7);
}

INSTANTIATE_TEST_SUITE_P(Cups, DrinkCupTest,
                         ::testing::Values(CupCase{"Fifths", 20, 5, 100}, CupCase{"ThirtyPercent", 30, 3, 90}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrinkStationTest, CallsTheFirstGuestTwoSecondsAfterStartAndSendsItToTheCounter) {
  AddDrinkStation({.operationSpeed = 4});
  Open();
  // The two runs bracket the first call between 1.9 and 2.1 seconds. The interval here is 4, so
  // the first call follows a delay of its own.
  RunSeconds(1.9);
  EXPECT_FALSE(Drinks().isWaitingCustomer());
  RunSeconds(0.2);
  ASSERT_TRUE(Drinks().isWaitingCustomer());
  auto* guest = Drinks().lastCustomer()->GetComponent<pizzeria::NormalCustomerController>();
  ASSERT_NE(guest, nullptr);
  EXPECT_EQ(guest->NpcMode, NPCModes::Drink);
  EXPECT_EQ(guest->_drinkStationController.get(), &Drinks());
  EXPECT_EQ(guest->_chairTransform.get(), &Find("DrinkSpot").transform());

  // The guest drinks at the counter, then goes back to the pool.
  ASSERT_TRUE(RunUntil([&] { return Drinks().isPouring(); }, 15));
  EXPECT_LT(glm::distance(guest->transform().position(), Find("DrinkSpot").transform().position()), 0.2f);
  ASSERT_TRUE(RunUntil([&] { return !guest->gameObject().activeSelf(); }, 20));
  EXPECT_EQ(Earned(), 7);
}

TEST_F(DrinkStationTest, ThePourOpensTheFaucetLowersTheBoxByOneCupAndClosesIt) {
  AddDrinkStation({.cupSize = 25});
  Open();
  ASSERT_TRUE(RunUntil([&] { return Drinks().isPouring(); }, 20));
  float widest = 0;
  float lowest = 0;
  while (Drinks().isPouring()) {
    widest = std::max(widest, Weight("Faucet"));
    // The box's weight grows as its content sinks, so the largest weight seen is the lowest level
    // reached.
    lowest = std::max(lowest, Weight("Box"));
    EXPECT_LE(Weight("Box"), 25.0f);
    RunFrames(1);
  }
  // The faucet has to reach its full 100 in some frame of the pour, and be back at 0 once the pour
  // is over.
  EXPECT_FLOAT_EQ(widest, 100);
  EXPECT_FLOAT_EQ(lowest, 25);
  EXPECT_FLOAT_EQ(Weight("Faucet"), 0);
  EXPECT_FLOAT_EQ(Weight("Box"), 25);
}

struct RefillCase {
  const char* name;
  float cupSize;
  double seconds;  // fill duration 2 × emptiness
};

class DrinkRefillTest : public DrinkStationTest, public ::testing::WithParamInterface<RefillCase> {};

TEST_P(DrinkRefillTest, ThePlayerRefillsInAShareOfTheFillTimeAndSalesResume) {
  const RefillCase& c = GetParam();
  AddDrinkStation({.cupSize = c.cupSize, .operationSpeed = 4, .fillDuration = 2});
  Open();
  // Standing at a station that is not empty starts nothing.
  Teleport("Owner", kAtCounter);
  RunSeconds(1);
  EXPECT_EQ(Refills(), 0);
  EXPECT_FALSE(Drinks().isFillAnimationActive());
  Teleport("Owner", kAway);

  // The prompt already comes up during the last pour, so an empty station may still be pouring.
  // Waiting for both gives the final emptiness and keeps the refill from overlapping the pour.
  ASSERT_TRUE(RunUntil([&] { return Drinks().isEmpty() && !Drinks().isPouring(); }, 120));
  const float emptiness = Drinks().emptyRatio();
  Teleport("Owner", kAtCounter);
  ASSERT_TRUE(RunUntil([&] { return Drinks().isFillAnimationActive(); }, 0.2));
  const double start = Now();
  ASSERT_TRUE(RunUntil([&] { return !Drinks().isFillAnimationActive(); }, 5));
  const double refilled = Now();
  // A cup of 60 leaves 40 after one drink, which is too little for another, so the refill covers
  // 60 percent of the box: 2 × 0.6 = 1.2 seconds.
  EXPECT_NEAR(refilled - start, c.seconds, 0.05);
  EXPECT_EQ(Refills(), 1) << "standing on during the refill starts no second one";
  EXPECT_GT(emptiness, 0.0f);
  EXPECT_FLOAT_EQ(Drinks().emptyRatio(), 0);
  EXPECT_FLOAT_EQ(Weight("Box"), 0);
  EXPECT_FALSE(Drinks().isEmpty());
  EXPECT_FALSE(PromptShown());

  // Still standing there with a full box: nothing more.
  RunSeconds(0.5);
  EXPECT_EQ(Refills(), 1);
  Teleport("Owner", kAway);

  // The next guest comes one interval after the refill at the earliest.
  const engine::GameObject* last = Drinks().lastCustomer();
  // Guests are pooled, so the next one may be the same object as the last. The waiting flag
  // catches that case, which comparing addresses would miss.
  ASSERT_TRUE(RunUntil([&] { return Drinks().lastCustomer() != last || Drinks().isWaitingCustomer(); }, 10));
  EXPECT_NEAR(Now() - refilled, 4, 0.05) << "the timer stood at 0 from the last sale until the refill";
}

INSTANTIATE_TEST_SUITE_P(Emptiness, DrinkRefillTest,
                         ::testing::Values(RefillCase{"FromEmpty", 20, 2.0}, RefillCase{"FromSixty", 60, 1.2}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(DrinkStationTest, APriceLevelKeepsTheDrinksPriceAndASpeedLevelShortensTheInterval) {
  AddDrinkStation({.operationSpeed = 4});
  Open();
  // A price upgrade to 50 has to leave the drink at 7, while the speed upgrade replaces the
  // interval of 4 with 1.
  Drinks().ApplyUpgrade({pizzeria::UpgradeParameters::Price, pizzeria::UpgradeTypes::Value, 50});
  Drinks().ApplyUpgrade({pizzeria::UpgradeParameters::Speed, pizzeria::UpgradeTypes::Value, 1});
  EXPECT_EQ(Pile("DrinkMoney").Price(), 7);
  EXPECT_FLOAT_EQ(Drinks().operationSpeed(), 1);
  ASSERT_TRUE(RunUntil([&] { return Earned() == 7; }, 20));
  // The clock is read at the payment, since the interval to the next guest runs from the sale.
  const double sale = Now();
  ASSERT_TRUE(RunUntil([&] { return Drinks().isWaitingCustomer(); }, 5));
  EXPECT_NEAR(Now() - sale, 1, 0.05) << "the next guest is called one second after the sale, not four";
}

}  // namespace

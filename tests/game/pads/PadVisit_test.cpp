/*
 * Follows visits to a pad step by step: a countdown, then payment in small draws, then an end by
 * purchase, lack of coins or leaving. While paying, the pad's paid part and price text move on,
 * but the player's coins are taken in one sum at the end and saved together with what they paid
 * for. The fixture opens a shop with given coins and a part already paid, and the tests compare
 * pad, sounds, shown amounts and save file. The lock tests add a second pad and a guided station.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "PadFixture.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Slider.h"
#include "game/vocabulary/StationModel.h"

namespace {

using namespace padtest;
using pizzeria::PlayerCoinUpdateOption;
using Amounts = std::vector<std::pair<int, PlayerCoinUpdateOption>>;

constexpr const char* kAlias = "own-1";
// Steps on the pad before the payment starts: the countdown runs past 0.65 s.
constexpr int kCountdownSteps = 34;
// The player stays until the visit has ended by itself.
constexpr int kStay = 1000;

// A pad selling 300 and then 500, for the station "Desk".
Json DeskPad() {
  return PadFromTemplate(
      "Pad", {0, 0, 0},
      {{"_alias", kAlias},
       {"_stationHandler", "Desk"},
       {"_levels", Json::array({PadLevel(300, Json::array({Entry(UpgradeParameters::Unlock)})),
                                PadLevel(500, Json::array({Entry(UpgradeParameters::Stack,
                                                                 UpgradeTypes::FixedIncreament, 2)}))})}});
}

class PadVisitTest : public PadFixture {
 protected:
  // This desk is active from the start and has no alias, so the tests look at the money and not at
  // what a level does to the station. The record begins at the first level; only the part paid
  // varies.
  void OpenDeskShop(int coins, int paidBefore) {
    SaveCoins(coins);
    SavePad(kAlias, {0, paidBefore});
    Add(Station("Desk", "ShelfStation", {6, 0, 6}, {{"_maxCapacityForServingArea", 5}, {"_isServingStation", true}}));
    Add(DeskPad());
    Open();
  }
  std::string PriceText() { return Get<engine::TextMesh>("Pad/Price").text(); }
  float FillShare() { return Find("Pad/Fill").transform().localScale().x; }
};

struct VisitCase {
  const char* name;
  int coins;
  int paidBefore;
  // Physics steps of paying, the first included, before the player leaves (0: during the countdown).
  int payingSteps;
  // The paying step at which the visit ends by itself (0: it does not).
  int endsAtPayingStep;
  int coinsAfter;
  UpgradableObject saved;
  Amounts floating;
  const char* price;
  bool outOfCoins;
  friend std::ostream& operator<<(std::ostream& out, const VisitCase& c) { return out << c.name; }
};

class PadVisitCases : public PadVisitTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(PadVisitCases, TakesTheOwedCoinsOnceAndSavesThePartPaid) {
  const VisitCase c = GetParam();
  OpenDeskShop(c.coins, c.paidBefore);
  pizzeria::UpgradeManager& pad = Pad("Pad");

  StepOn("Pad");
  if (c.payingSteps == 0) {
    RunFrames(kCountdownSteps / 2, kStepFrame);
    ASSERT_TRUE(pad.isCountingDown());
  } else {
    // A step lasts 0.02 s and is judged by the time before it: step 33 sees 0.64 s, and step 34
    // sees 0.66 s, the first value past 0.65 s.
    ASSERT_EQ(StepsUntil([&] { return !pad.isCountingDown(); }), kCountdownSteps);
    // The countdown's last step is also the first paying step; it may end the visit at once.
    int paid = 1;
    // One paying step is already done, so a case of 10 leaves 9 to run here. A visit that ended in
    // that first step, as with no coins, skips this and keeps paid at 1.
    if (pad.isPaying()) paid += StepsUntil([&] { return !pad.isPaying(); }, c.payingSteps - 1);
    EXPECT_EQ(paid, c.endsAtPayingStep ? c.endsAtPayingStep : c.payingSteps);
    if (c.endsAtPayingStep == 0) {
      EXPECT_TRUE(hud->floatingAmounts.empty()) << "nothing is taken before the visit ends";
      EXPECT_EQ(Level().PlayerCoin(), c.coins);
    }
  }
  // Leaving settles a visit that is still paying. After one that ended by itself it must change
  // nothing, or the amount would be taken twice.
  StepOff();

  EXPECT_EQ(Level().PlayerCoin(), c.coinsAfter);
  EXPECT_EQ(Saved().playerMoney, c.coinsAfter);
  EXPECT_EQ(SavedPad(kAlias), c.saved);
  EXPECT_EQ(hud->floatingAmounts, c.floating);
  EXPECT_EQ(PriceText(), c.price);
  EXPECT_EQ(pad.noMoreMoneyAlertPlayed(), c.outOfCoins);
  EXPECT_EQ(pad.currentLevel(), c.saved.level);
  // The bar belongs to the level now on sale: after the purchase it shows 0 / 500, one coin short
  // it shows 299 / 300.
  const float price = c.saved.level == 0 ? 300.0f : 500.0f;
  EXPECT_FLOAT_EQ(FillShare(), static_cast<float>(c.saved.paidCost) / price);
  EXPECT_FALSE(pad.isPaying());
  EXPECT_FALSE(pad.isCountingDown());
  EXPECT_FALSE(Countdown().activeSelf());
  EXPECT_FALSE(MoneyStream().activeSelf());
}

const auto kExtract = PlayerCoinUpdateOption::Extract;

// A step draws 0.02 of 300, that is 6 coins, so the full price takes 50 steps and the 180 left
// after 120 take 30. With 120 coins, 20 steps use them up and step 21 finds none. With 179, 29
// steps draw 174 and step 30 takes the last 5, ending the visit at 299. Leaving after 10 steps
// adds 60 to the 15 paid, so the price reads 225.
INSTANTIATE_TEST_SUITE_P(
    Visits, PadVisitCases,
    ::testing::Values(VisitCase{"Buys300With1000", 1000, 0, kStay, 50, 700, {1, 0}, {{300, kExtract}}, "500", false},
                      VisitCase{"RunsOutAt120", 120, 0, kStay, 21, 0, {0, 120}, {{120, kExtract}}, "180", true},
                      VisitCase{"ResumesFrom120", 1000, 120, kStay, 30, 820, {1, 0}, {{180, kExtract}}, "500", false},
                      VisitCase{"LeavesAtAQuarter", 1000, 15, 10, 0, 940, {0, 75}, {{60, kExtract}}, "225", false},
                      VisitCase{"LeavesPartWay", 1000, 0, 12, 0, 928, {0, 72}, {{72, kExtract}}, "228", false},
                      VisitCase{"LeavesDuringTheCountdown", 1000, 40, 0, 0, 1000, {0, 40}, {}, "260", false},
                      VisitCase{"HasNoCoins", 0, 0, kStay, 1, 0, {0, 0}, {}, "300", true},
                      VisitCase{"HasExactlyTheRest", 180, 120, kStay, 30, 0, {1, 0}, {{180, kExtract}}, "500", false},
                      VisitCase{"IsOneCoinShort", 179, 120, kStay, 30, 0, {0, 299}, {{179, kExtract}}, "1", true}),
    [](const auto& test) { return std::string(test.param.name); });

// Whatever moment a kill stops the game at, the file never holds coins taken without
// the pad's part they paid for: a visit left part-way, and one that buys the pad.
class PadWorthCases : public PadVisitTest, public ::testing::WithParamInterface<int> {};

TEST_P(PadWorthCases, EveryStateOnTheDiskHoldsTheCoinsWithWhatTheyPaidFor) {
  OpenDeskShop(1000, 0);
  std::vector<int> worth;  // coins + what the pad holds
  pizzeria::DatabaseController::SetWriteObserver([&](const pizzeria::GameData& data) {
    const auto* pad = data.levels.Get("level-1")->UpgradableObjects.Get(kAlias);
    // A bought level counts as its price of 300, so a purchase gives 700 + 0 + 300. Coins written
    // ahead of the pad's part would give less than 1000.
    worth.push_back(data.playerMoney + pad->paidCost + pad->level * 300);
  });
  StepOn("Pad");
  StepsUntil([&] { return !Pad("Pad").isCountingDown(); });
  // The limit comes on top of the first paying step, so 12 means 13 draws of 6: 922 coins left and
  // 78 paid.
  StepsUntil([&] { return !Pad("Pad").isPaying(); }, GetParam());
  StepOff();
  // The observer refers to the local vector, so it has to be removed before the test returns.
  pizzeria::DatabaseController::SetWriteObserver(nullptr);
  ASSERT_FALSE(worth.empty());
  for (const int total : worth) EXPECT_EQ(total, 1000);
}

INSTANTIATE_TEST_SUITE_P(Visits, PadWorthCases, ::testing::Values(12, kStay));

TEST_F(PadVisitTest, TheCountdownFillsInHalfASecondThenTheMoneyFlows) {
  OpenDeskShop(1000, 0);
  pizzeria::UpgradeManager& pad = Pad("Pad");
  auto* slider = Countdown().GetComponent<engine::Slider>();
  ASSERT_NE(slider, nullptr);

  StepOn("Pad");
  EXPECT_TRUE(Countdown().activeSelf());
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
  RunFrames(25, kStepFrame);  // the slider shows the time before the step: 0.48 s
  EXPECT_NEAR(slider->normalizedValue(), 0.96f, 1e-4);
  // This step shows 0.50 s, where the bar is full. Payment starts only past 0.65 s, so there is a
  // short spell with a full bar and no money flowing.
  RunFrames(1, kStepFrame);
  EXPECT_NEAR(slider->normalizedValue(), 1.0f, 1e-5);
  EXPECT_FALSE(pad.isPaying());
  EXPECT_FALSE(MoneyStream().activeSelf());
  EXPECT_TRUE(sounds().empty());

  RunFrames(kCountdownSteps - 26, kStepFrame);
  EXPECT_TRUE(pad.isPaying());
  EXPECT_FALSE(Countdown().activeSelf());
  EXPECT_TRUE(MoneyStream().activeSelf());
  EXPECT_EQ(sounds(), (std::vector<pizzeria::SoundEffectName>{pizzeria::SoundEffectName::MoneyDrop}));
  EXPECT_EQ(pad.paidCost(), 6) << "the first paying step draws 0.02 of the price";
  EXPECT_EQ(PriceText(), "294");

  StepsUntil([&] { return !pad.isPaying(); });
  EXPECT_EQ(sounds(), (std::vector<pizzeria::SoundEffectName>{pizzeria::SoundEffectName::MoneyDrop,
                                                              pizzeria::SoundEffectName::MoneyDropUpgrade}));
  EXPECT_FALSE(MoneyStream().activeSelf());

  // Staying on after a purchase buys nothing more: the next level needs a new visit.
  RunFrames(200, kStepFrame);
  EXPECT_EQ(pad.currentLevel(), 1);
  EXPECT_EQ(Level().PlayerCoin(), 700);
  StepOn("Pad");  // still on it: no new visit
  EXPECT_FALSE(pad.isCountingDown());

  StepOff();
  StepOn("Pad");
  EXPECT_TRUE(pad.isCountingDown());
}

TEST_F(PadVisitTest, WithoutCoinsTheStreamStaysSilent) {
  OpenDeskShop(0, 0);
  StepOn("Pad");
  // Waiting for the alert proves that a payment was tried; silence during the countdown alone
  // would say nothing.
  StepsUntil([&] { return Pad("Pad").noMoreMoneyAlertPlayed(); });
  EXPECT_TRUE(sounds().empty()) << "no coin sound without coins";
}

TEST_F(PadVisitTest, OnlyThePlayerPays) {
  Add(Carrier("Waiter", {4, 0, -8}, 3));
  OpenDeskShop(1000, 0);
  Teleport("Waiter", {0, 0, 0});
  RunFrames(200, kStepFrame);
  EXPECT_FALSE(Pad("Pad").isCountingDown());
  EXPECT_EQ(SavedPad(kAlias), (UpgradableObject{0, 0}));
}

// ---- the tutorial lock ----

class PadLockTest : public PadVisitTest {
 protected:
  void OpenTwoPads() {
    Add(PadFromTemplate("Other", {0, 0, 6}, {{"_alias", "own-2"}, {"_levels", Json::array({PadLevel(100)})}}));
    OpenDeskShop(1000, 0);
  }
  void LockOnto(const std::string& pad) {
    // The guided pad is identified by its transform, and the level keeps a pointer to this
    // fixture's model, so the shop has to be open before this is called.
    guided.CenterOfStation = &Find(pad).transform();
    guided.lockOtherUpgrades = true;
    Level().CurrentStation = &guided;
    Level().LockOtherUpgrades = true;
  }
  // The model is destroyed with this class, before the base fixtures are, so the level must let go
  // of it first. The level itself may already be gone, hence the check.
  ~PadLockTest() override {
    if (pizzeria::LevelManager* level = pizzeria::LevelManager::Instance) level->CurrentStation = nullptr;
  }
  pizzeria::StationModel guided;
};

TEST_F(PadLockTest, OnlyTheGuidedPadReacts) {
  OpenTwoPads();
  LockOnto("Other");
  EXPECT_TRUE(Pad("Pad").IsLocked());
  EXPECT_FALSE(Pad("Other").IsLocked());

  StepOn("Pad");
  RunFrames(200, kStepFrame);
  EXPECT_FALSE(Pad("Pad").isCountingDown());
  EXPECT_EQ(Pad("Pad").currentLevel(), 0);
  StepOff();
  EXPECT_EQ(Level().PlayerCoin(), 1000);
  EXPECT_TRUE(hud->floatingAmounts.empty());

  StepOn("Other");
  StepsUntil([&] { return Pad("Other").IsAllBought(); });
  EXPECT_EQ(Level().PlayerCoin(), 900);
  EXPECT_EQ(SavedPad("own-2"), (UpgradableObject{1, 0}));

  Level().LockOtherUpgrades = false;
  EXPECT_FALSE(Pad("Pad").IsLocked());
}

TEST_F(PadLockTest, AVisitBegunBeforeTheLockStillEndsWithItsPayment) {
  OpenTwoPads();
  StepOn("Pad");
  // 60 coins are ten draws of 6, so the lock arrives in the middle of the visit. If it also
  // blocked the leaving, the coins drawn would not be settled and the money stream would stay on.
  StepsUntil([&] { return Pad("Pad").paidCost() >= 60; });
  LockOnto("Other");
  StepOff();
  EXPECT_EQ(Level().PlayerCoin(), 940);
  EXPECT_EQ(SavedPad(kAlias), (UpgradableObject{0, 60}));
  EXPECT_FALSE(MoneyStream().activeSelf());
}

}  // namespace

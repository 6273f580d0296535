/*
 * Checks the machine that saves up coins over time and pays them out for a rewarded advertisement.
 * Each test builds a scene with an ATM, its trigger and a label template, opens it, sets the
 * progress and lets simulated time pass. Each full cycle adds a share of the configured count in
 * proportion to the progress. Walking the player into the trigger records an offer in the
 * fixture's fake interface, and calling that offer's reward callback stands in for a watched
 * advertisement.
 */
#include <gtest/gtest.h>

#include <string>

#include "MoneyFixture.h"
#include "engine/ui/Text.h"
#include "game/characters/FollowController.h"

namespace moneytest {
namespace {

using pizzeria::AtmController;
using pizzeria::FollowController;

// A steady 60 frames a second keeps the smoothed frame time at exactly 1/60 s.
constexpr double kAtmFrame = 1.0 / 60.0;

// Scenes are built from JSON, so AddAtm must come before Open, while progress and player position
// are changed on the live objects afterwards.
class AtmTest : public MoneyFixture {
 protected:
  // The ATM at (10, 0, 0) with its trigger, and the screen with the label template.
  void AddAtm(float countPerCycle = 10, float cycle = 1, float maxSaving = 1000,
              const std::string& type = "FixedProgressAtm") {
    // The text to fill is named by its path in the scene, Screen/Label/Count, so renaming any of
    // these objects breaks the link.
    Json label = Object(
        "Label", {0, 0, 0},
        Json::array({Component("RectTransform"), Component("FollowController", {{"_text", "Screen/Label/Count"}})}),
        Json::array({Object("Count", {0, 0, 0}, Json::array({Component("RectTransform"), Component("Text")}))}));
    // The template itself starts hidden, whereas the label that the ATM shows must be active.
    label["active"] = false;
    Add(Object("Screen", {0, 0, 0}, Json::array({Component("Canvas"), Component("RectTransform")}),
               Json::array({label})));
    // The component type is a parameter: FixedProgressAtm lets a test set the progress by hand,
    // while AtmController takes it from the shop's pads.
    Add(Object("Atm", {10, 0, 0},
               Json::array({Component(type, {{"_modalSprite", "icons/atm"},
                                             {"_savingCountPerCycle", countPerCycle},
                                             {"_savingCycle", cycle},
                                             {"_maxSaving", maxSaving},
                                             {"_overlayTemplate", "Screen/Label"},
                                             {"_parent", "Screen"}}),
                            Component("BoxCollider",
                                      {{"isTrigger", true}, {"center", Vec({0, 1, 0})}, {"size", Vec({2, 2, 2})}})})));
  }
  FixedProgressAtm& Atm() { return Get<FixedProgressAtm>("Atm"); }
  // Returns a readable marker when label or text is missing, so a failed comparison tells which
  // one it was. The search includes inactive children.
  std::string LabelText() {
    engine::GameObject* label = Atm().label();
    if (!label) return "(no label)";
    auto* text = label->GetComponentInChildren<engine::Text>(true);
    return text ? text->text() : "(no text)";
  }
  void RunAtm(double seconds) { RunSeconds(seconds, kAtmFrame); }
  // The position 10.3 is 0.3 away from the ATM at 10 and so inside its trigger. The two frames let
  // the trigger notice the move.
  void WalkToAtm() {
    Teleport("Player", {10.3f, 0, 0});
    RunFrames(2, kAtmFrame);
  }
  void WalkAway() {
    Teleport("Player", kAway);
    RunFrames(2, kAtmFrame);
  }
};

TEST_F(AtmTest, TheLabelFollowsTheAtmAndShowsTheSavings) {
  AddAtm();
  Open();

  engine::GameObject* label = Atm().label();
  ASSERT_NE(label, nullptr);
  EXPECT_TRUE(label->activeSelf());
  EXPECT_EQ(label->parent(), &Find("Screen"));
  const auto* follower = label->GetComponent<FollowController>();
  ASSERT_NE(follower, nullptr);
  EXPECT_EQ(follower->target(), &Find("Atm").transform());
  EXPECT_EQ(follower->canvas(), Find("Screen").GetComponent<engine::RectTransform>());
  EXPECT_FLOAT_EQ(follower->offset(), 382);
  EXPECT_EQ(LabelText(), "0");
}

struct SavingCase {
  const char* name;
  float progress;
  float countPerCycle;
  float maxSaving;
  double seconds;
  float saved;
};

class AtmSavingTest : public AtmTest, public ::testing::WithParamInterface<SavingCase> {};

// One cycle adds progress times count, and the total stops at progress times maximum. With 0.5, 10
// and 1000 that is 5 a cycle and at most 500, so 110 cycles give 500 instead of 550. With 0.25 and
// 3 it is 0.75 a cycle: two cycles save 1.5 and the label shows 1.
TEST_P(AtmSavingTest, EachCycleSavesInProportionToTheProgressUpToItsShareOfTheMaximum) {
  const SavingCase& c = GetParam();
  AddAtm(c.countPerCycle, 1, c.maxSaving);
  Open();
  Atm().progress = c.progress;

  // The durations end half a second after a full cycle, so small rounding errors in the frame
  // times cannot add or drop one.
  RunAtm(c.seconds);

  EXPECT_FLOAT_EQ(Atm().savedMoney(), c.saved);
  EXPECT_EQ(LabelText(), std::to_string(static_cast<int>(c.saved)));
}

INSTANTIATE_TEST_SUITE_P(Progress, AtmSavingTest,
                         ::testing::Values(SavingCase{"NoProgressNeverSaves", 0, 10, 1000, 30.5, 0},
                                           SavingCase{"HalfwayFiveACycle", 0.5f, 10, 1000, 1.5, 5},
                                           SavingCase{"HalfwayAfterTenCycles", 0.5f, 10, 1000, 10.5, 50},
                                           SavingCase{"HalfwayStopsAtHalfTheMaximum", 0.5f, 10, 1000, 110.5, 500},
                                           SavingCase{"FractionsAreKeptTheLabelShowsWholeCoins", 0.25f, 3, 1000, 2.5,
                                                      1.5f}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(AtmTest, TheShopsProgressComesFromItsBoughtPads) {
  // Half of the first shop's pads bought: progress 0.5.
  auto& pads = save.levels.Get("level-1")->UpgradableObjects;
  // An even number of pads makes half of them exactly 0.5; otherwise the 5 coins expected below
  // would not come out.
  ASSERT_EQ(pads.size() % 2, 0u);
  std::size_t bought = 0;
  for (auto& [alias, pad] : pads) {
    // A level of 1 counts as bought. The pads are changed in the save before the scene opens.
    if (bought++ < pads.size() / 2) pad.level = 1;
  }
  AddAtm(10, 1, 1000, "AtmController");
  Open();

  RunAtm(1.5);

  EXPECT_FLOAT_EQ(Get<AtmController>("Atm").savedMoney(), 5);
}

TEST_F(AtmTest, StandingAtTheAtmOffersTheSavingsForARewardedAdvertisement) {
  AddAtm();
  Open();
  Atm().progress = 0.5f;
  RunAtm(3.5);
  // Three full cycles of 5 coins fit into the 3.5 seconds.
  ASSERT_FLOAT_EQ(Atm().savedMoney(), 15);

  WalkToAtm();

  ASSERT_EQ(ui->offers.size(), 1u);
  const RecordingOffers::Offer& offer = ui->offers.front();
  EXPECT_EQ(offer.image, "icons/atm");
  EXPECT_EQ(offer.title, "ATM");
  EXPECT_EQ(offer.definition, "ATM_DEFINITION");
  EXPECT_EQ(offer.adType, pizzeria::AdType::Rewarded);
  EXPECT_EQ(offer.adName, "Bonus-Rewarded");
  EXPECT_FALSE(offer.hasNoThanksAction);
  EXPECT_EQ(offer.rewardValue, "");
  EXPECT_EQ(offer.claimKey, "CLAIM");
  EXPECT_EQ(offer.noThanksKey, "NO_THANKS");
  const pizzeria::AdCallbacks& callbacks = offer.callbacks;
  EXPECT_TRUE(callbacks.OnUserRewardEarnedCallback);
  EXPECT_FALSE(callbacks.OnAdPaidCallback || callbacks.OnAdImpressionRecordedCallback ||
               callbacks.OnAdClickedCallback || callbacks.OnAdFullScreenContentOpenedCallback ||
               callbacks.OnAdFullScreenContentClosedCallback || callbacks.OnAdFullScreenContentFailedCallback ||
               callbacks.OnAdFailedToLoad)
      << "the reward is the offer's only answer";
  EXPECT_EQ(ui->resets, 0);
}

TEST_F(AtmTest, TheRewardPaysTheWholeSavingsAndStartsAgainFromZero) {
  AddAtm(3, 1, 1000);
  Open();
  Atm().progress = 0.5f;
  RunAtm(3.5);  // 1.5 a cycle: 4.5 saved
  WalkToAtm();
  ASSERT_EQ(ui->offers.size(), 1u);

  // Calls the callback directly, as no advertisement is shown in the test. The amount of 1 in the
  // reward has no effect on the payout, which is the savings.
  ui->offers.front().callbacks.OnUserRewardEarnedCallback(pizzeria::AdReward{"coins", 1});

  // Of the 4.5 saved, the 4 whole coins are paid. The savings then drop to 0, so the half coin is
  // not carried over.
  EXPECT_EQ(Level().PlayerCoin(), 4);
  EXPECT_FLOAT_EQ(Atm().savedMoney(), 0);
  EXPECT_EQ(LabelText(), "0");
  // One more second completes one cycle, which shows that saving goes on after the payout at the
  // same 1.5 a cycle.
  RunAtm(1);
  EXPECT_FLOAT_EQ(Atm().savedMoney(), 1.5f);
}

// Leaving the trigger resets the interface once but pays nothing. The 10 coins from two cycles
// stay in the machine for the next visit.
TEST_F(AtmTest, WalkingAwayClosesTheOfferAndKeepsTheSavings) {
  AddAtm();
  Open();
  Atm().progress = 0.5f;
  RunAtm(2.5);
  WalkToAtm();
  WalkAway();

  EXPECT_EQ(ui->resets, 1);
  EXPECT_FLOAT_EQ(Atm().savedMoney(), 10);
  EXPECT_EQ(Level().PlayerCoin(), 0);

  // Back again: a fresh offer.
  WalkToAtm();
  EXPECT_EQ(ui->offers.size(), 2u);
}

TEST_F(AtmTest, OthersAtTheAtmOpenNothing) {
  AddAtm();
  Open();
  // The player's object stays the same and only its tag changes, so the tag alone decides who gets
  // an offer. Leaving must not reset the interface either, as it could close a screen that the ATM
  // did not open.
  Find("Player").SetTag("Untagged");
  WalkToAtm();
  WalkAway();

  EXPECT_TRUE(ui->offers.empty());
  EXPECT_EQ(ui->resets, 0);
}

TEST_F(AtmTest, ARewardThatArrivesAfterTheAtmIsGoneChangesNothing) {
  AddAtm();
  Open();
  Atm().progress = 0.5f;
  RunAtm(1.5);
  WalkToAtm();
  ASSERT_EQ(ui->offers.size(), 1u);
  // Copied out of the offer, so the callback can still be called once the ATM is gone, as happens
  // when an advertisement ends after the scene has changed.
  const auto reward = ui->offers.front().callbacks.OnUserRewardEarnedCallback;

  engine.Destroy(Find("Atm"));
  RunFrames(1, kAtmFrame);
  // The callback must notice that its ATM no longer exists: no coins are paid and no error is
  // logged.
  reward(pizzeria::AdReward{"coins", 1});

  EXPECT_EQ(Level().PlayerCoin(), 0);
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace moneytest

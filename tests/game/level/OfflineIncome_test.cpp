/*
 * Checks what a shop earns while the player is away and how that amount is offered and paid. The
 * first tests call OfflineIncome::Reward directly, without a scene. The others write a phase and a
 * save time into the save, open the shop and read the offer the recording interface received.
 * Answers are made by calling the functions stored in that offer, and the coins are read back from
 * the save. The save has to be written before the shop opens, because the offer is made on entry.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <ostream>

#include "LevelFixture.h"
#include "game/level/OfflineIncome.h"

namespace pizzeria {
namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using Clock = std::chrono::system_clock;

struct AbsenceCase {
  const char* name;
  int shop;
  Clock::duration away;
  // Empty when nothing is owed, which is a different result from a reward of 0.
  std::optional<double> reward;
  friend std::ostream& operator<<(std::ostream& out, const AbsenceCase& c) { return out << c.name; }
};

class OfflineAmountTest : public ::testing::TestWithParam<AbsenceCase> {};

TEST_P(OfflineAmountTest, FiveCoinsPerTenMinutesAwayTimesThePowerOfThreeOfTheShop) {
  const AbsenceCase& c = GetParam();
  // One reading serves both arguments, so the difference is exactly c.away, even for the case one
  // second short of an hour.
  const Clock::time_point now = Clock::now();
  EXPECT_EQ(OfflineIncome::Reward(c.shop, now - c.away, now), c.reward);
}

// Only whole ten-minute steps count: 69 minutes are 6 steps, so 6 * 5 = 30 coins. One minute short
// of three days, 4319 minutes are 431 steps and 2155 coins, while at three days and at thirty the
// amount is that of two days, 288 * 5 = 1440. The shop multiplies by 3 to the power of its number
// less one, so an hour in the fourth shop gives 30 * 27 = 810.
INSTANTIATE_TEST_SUITE_P(
    Absences, OfflineAmountTest,
    ::testing::Values(AbsenceCase{"FiftyNineMinutes", 1, minutes(59) + seconds(59), std::nullopt},
                      AbsenceCase{"AnHour", 1, minutes(60), 30.0},
                      AbsenceCase{"AnHourAndNineMinutes", 1, minutes(69), 30.0},
                      AbsenceCase{"TenHours", 1, hours(10), 300.0}, AbsenceCase{"TwoDays", 1, days(2), 1440.0},
                      AbsenceCase{"TwoDays23h59", 1, days(2) + hours(23) + minutes(59), 2155.0},
                      AbsenceCase{"ThreeDays", 1, days(3), 1440.0}, AbsenceCase{"AMonth", 1, days(30), 1440.0},
                      AbsenceCase{"SecondShopTenHours", 2, hours(10), 900.0},
                      AbsenceCase{"FourthShopFiftyNineMinutes", 4, minutes(59), std::nullopt},
                      AbsenceCase{"FourthShopAnHour", 4, minutes(60), 810.0},
                      AbsenceCase{"FourthShopTenHours", 4, hours(10), 8100.0},
                      AbsenceCase{"FourthShopTwoDays", 4, days(2), 38880.0},
                      AbsenceCase{"FourthShopTwoDays23h59", 4, days(2) + hours(23) + minutes(59), 58185.0},
                      AbsenceCase{"FourthShopThreeDays", 4, days(3), 38880.0},
                      AbsenceCase{"ClockSetBackADay", 1, -days(1), std::nullopt},
                      AbsenceCase{"ClockSetBackAMinute", 1, -minutes(1), std::nullopt}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(OfflineIncomeTest, AShopNeverSavedOwesNothing) {
  EXPECT_EQ(OfflineIncome::Reward(1, std::nullopt, Clock::now()), std::nullopt);
}

// The shop entered with its saved phase and save time; the interface records the offer.
class OfflineOfferTest : public LevelFixture {
 protected:
  // Writes the save first and then opens the shop on it. A negative away puts the save time in the
  // future, as after a clock set back.
  LevelManager& EnterAfter(Clock::duration away, int phase, int coins = 1000) {
    Save([&](GameData& game) {
      game.playerMoney = coins;
      LevelModel& model = *game.levels.Get("level-1");
      model.levelProgress = phase;
      model.UpdatedDate = Clock::now() - away;
    });
    return OpenShop();
  }
  // Returns a reference into the interface's record, so copy the offer if it must outlast the
  // shop.
  RecordingInterface::OfflineOffer& Offer() {
    EXPECT_EQ(ui->offlineOffers.size(), 1u);
    return ui->offlineOffers.front();
  }
  // Plays with an option other than Default are not counted.
  int Played(SoundEffectName name) const {
    int count = 0;
    for (const auto& [played, option] : sound->played) count += played == name && option == SoundEffectOption::Default;
    return count;
  }
};

TEST_F(OfflineOfferTest, TenHoursAwayOffersThreeHundredForTheOfflinePlacement) {
  EnterAfter(hours(10), 2);
  ASSERT_EQ(ui->offlineOffers.size(), 1u);
  EXPECT_EQ(Offer().reward, 300);
  EXPECT_EQ(Offer().adType, AdType::Rewarded);
  EXPECT_EQ(Offer().adName, "Offline-Rewarded");
  EXPECT_EQ(Saved().playerMoney, 1000) << "nothing is paid before the player answers";
}

struct AnswerCase {
  const char* name;
  // Stands for the player or the advertisement service by calling one of the functions the offer
  // carries.
  std::function<void(RecordingInterface::OfflineOffer&)> answer;
  int coinsAfter;
  int rewardSounds;
  friend std::ostream& operator<<(std::ostream& out, const AnswerCase& c) { return out << c.name; }
};

// The offer fixture is already a test class, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class OfflineAnswerTest : public OfflineOfferTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(OfflineAnswerTest, EachAnswerPaysItsAmount) {
  EnterAfter(hours(10), 5);
  GetParam().answer(Offer());
  EXPECT_EQ(Saved().playerMoney, GetParam().coinsAfter);
  EXPECT_EQ(Played(SoundEffectName::OfflineReward), GetParam().rewardSounds);
  // The floating amount is the difference paid, not the new balance: 1300 - 1000 = 300 for a plain
  // claim.
  ASSERT_FALSE(ui->floatingAmounts.empty());
  EXPECT_EQ(ui->floatingAmounts.back(), std::make_pair(GetParam().coinsAfter - 1000, PlayerCoinUpdateOption::Add));
}

// The offer is 300 on top of 1000 coins. A watched advertisement doubles it to 600, and one that
// cannot be loaded or shown still pays the single 300. The plain claim is the one answer without
// the reward sound.
INSTANTIATE_TEST_SUITE_P(
    Answers, OfflineAnswerTest,
    ::testing::Values(AnswerCase{"Claimed", [](auto& offer) { offer.claim(); }, 1300, 0},
                      AnswerCase{"AdvertisementWatched",
                                 [](auto& offer) { offer.callbacks.OnUserRewardEarnedCallback(AdReward{}); }, 1600, 1},
                      AnswerCase{"AdvertisementNotLoaded",
                                 [](auto& offer) {
                                   offer.callbacks.OnAdFailedToLoad(AdError{3, "no fill"});
                                 },
                                 1300, 1},
                      AnswerCase{"AdvertisementNotShown",
                                 [](auto& offer) { offer.callbacks.OnAdFullScreenContentFailedCallback(nullptr); },
                                 1300, 1}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(OfflineOfferTest, AShopInItsFirstTwoPhasesIsOfferedNothingHoweverLongItWasLeft) {
  for (const int phase : {0, 1}) {
    EnterAfter(days(5), phase);
    EXPECT_TRUE(ui->offlineOffers.empty()) << "phase " << phase;
    engine.UnloadScene(*shop);
    engine.RunFrame(kFrame);
  }
}

TEST_F(OfflineOfferTest, EnteringStampsTheSaveTimeSoLeavingAndComingBackAtOnceOffersNothing) {
  EnterAfter(hours(10), 3);
  EXPECT_EQ(ui->offlineOffers.size(), 1u);
  const auto stamped = Saved().levels.Get("level-1")->UpdatedDate;
  ASSERT_TRUE(stamped.has_value());
  EXPECT_GT(*stamped, Clock::now() - minutes(1));

  engine.UnloadScene(*shop);
  engine.RunFrame(kFrame);
  OpenShop();
  EXPECT_TRUE(ui->offlineOffers.empty());
}

// A save time left two days ahead would keep the absence negative, and the shop without income,
// until the clock caught up.
TEST_F(OfflineOfferTest, AClockSetBackOffersNothingAndTheSaveTimeIsStampedAgain) {
  EnterAfter(-days(2), 4);
  EXPECT_TRUE(ui->offlineOffers.empty());
  EXPECT_LT(*Saved().levels.Get("level-1")->UpdatedDate, Clock::now() + minutes(1));
}

TEST_F(OfflineOfferTest, AnAnswerAfterTheShopIsGoneIsDropped) {
  EnterAfter(hours(10), 5);
  // A copy, because the claim is made after the scene has been unloaded.
  RecordingInterface::OfflineOffer offer = Offer();
  engine.UnloadScene(*shop);
  engine.RunFrame(kFrame);
  offer.claim();
  // The same claim in an open shop brings 1300.
  EXPECT_EQ(Saved().playerMoney, 1000);
}

}  // namespace
}  // namespace pizzeria

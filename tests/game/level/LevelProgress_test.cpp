/*
 * Checks how a shop's progress is worked out as the share of its pads that are bought, and what
 * happens when that share is high enough to unlock the next shop. Tests buy pads by editing the
 * save directly and then call GameDataHelpers, which works on the saved shops when it is given no
 * data of its own. Measuring is not a pure read: the same call can unlock the next shop, send
 * analytics and attribution events and ask for a review. The order of buying, measuring and
 * checking therefore matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PhaseFixture.h"
#include "game/persistence/GameDataHelpers.h"

namespace pizzeria {
namespace {

class LevelProgressTest : public PhaseFixture {
 protected:
  void SetUp() override { manager = &OpenShop(GuidedShop(Json::array())); }
  // Buys the first `count` pads of a shop in the save file.
  static void Buy(const std::string& shopKey, int count) {
    // Pads are taken in the order the save holds them. `count` is a total, not an addition:
    // calling again starts from the first pad, and a count above the number of pads buys them all.
    Save([&](GameData& data) {
      int left = count;
      for (auto& [alias, pad] : data.levels.Get(shopKey)->UpgradableObjects) {
        if (left-- <= 0) break;
        pad.level = 1;
      }
    });
  }
  std::vector<EventName> Tracked() const {
    std::vector<EventName> names;
    for (const AttributionEvent& event : attribution->trackedEvents()) names.push_back(event.EventName);
    return names;
  }

  LevelManager* manager = nullptr;
};

// One row of the unlock table. When `unlocks` is false the test returns early, so the shop number,
// event and review count of that row are not looked at.
struct UnlockCase {
  const char* name;
  const char* shopKey;
  const char* nextKey;
  int bought;
  float percent;
  bool unlocks;
  int shopNumber;
  EventName unlockEvent;
  int reviews;
  friend std::ostream& operator<<(std::ostream& out, const UnlockCase& c) { return out << c.name; }
};

class UnlockTest : public LevelProgressTest, public ::testing::WithParamInterface<UnlockCase> {};

// Unlocking needs 80 % of the pads, rounded up to whole pads: 17.6 of 22 becomes 18, and 18.4 of
// 23 becomes 19.
TEST_P(UnlockTest, EightyPercentRoundedUpUnlocksTheNextShopOnce) {
  const UnlockCase& c = GetParam();
  Buy(c.shopKey, c.bought);
  // This call does the unlocking as well as the measuring, so the events checked below come from
  // it.
  const ShopProgress measured = GameDataHelpers::MeasureLevelProgress(c.shopKey, std::string(c.nextKey), std::nullopt);
  EXPECT_NEAR(measured.percent, c.percent, 1e-3f);
  EXPECT_EQ(SavedShop(c.nextKey).unlocked, c.unlocks);
  if (!c.unlocks) {
    EXPECT_TRUE(analytics->sentEvents().empty());
    EXPECT_TRUE(attribution->trackedEvents().empty());
    return;
  }
  ASSERT_EQ(analytics->sentEvents().size(), 1u);
  EXPECT_EQ(analytics->sentEvents()[0], (AnalyticsEvent{"LevelUnlock", "level", std::to_string(c.shopNumber)}));
  EXPECT_EQ(Tracked(), std::vector<EventName>{c.unlockEvent});
  EXPECT_EQ(review->requestCount(), c.reviews);
  EXPECT_TRUE(measured.nextShopUnplayed) << "the unlocked shop has not been played";

  // The progress is still above the limit, but the next shop is already unlocked, so no event or
  // review request may be repeated.
  GameDataHelpers::LevelProgressCalculator(c.shopKey, std::string(c.nextKey), std::nullopt);
  EXPECT_EQ(analytics->sentEvents().size(), 1u) << "a shop is unlocked once";
  EXPECT_EQ(attribution->trackedEvents().size(), 1u);
  EXPECT_EQ(review->requestCount(), c.reviews);
}

// The first two shops are tested one pad below and exactly at their limits. 18 pads are enough out
// of 22 (81.8 %) but not out of 23 (78.3 %). Only unlocking the second shop asks for a review.
INSTANTIATE_TEST_SUITE_P(
    Shops, UnlockTest,
    ::testing::Values(
        UnlockCase{"FirstShopSeventeenOfTwentyTwo", "level-1", "level-2", 17, 17.0f / 22 * 100, false, 2, {}, 0},
        UnlockCase{"FirstShopEighteenOfTwentyTwo", "level-1", "level-2", 18, 18.0f / 22 * 100, true, 2,
                   EventName::Level2Unlock, 1},
        UnlockCase{"SecondShopEighteenOfTwentyThree", "level-2", "level-3", 18, 18.0f / 23 * 100, false, 3, {}, 0},
        UnlockCase{"SecondShopNineteenOfTwentyThree", "level-2", "level-3", 19, 19.0f / 23 * 100, true, 3,
                   EventName::Level3Unlock, 0},
        UnlockCase{"ThirdShopEighteenOfTwentyTwo", "level-3", "level-4", 18, 18.0f / 22 * 100, true, 4,
                   EventName::Level4Unlock, 0}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelProgressTest, NothingBoughtIsZeroAndReportsNoUnplayedShop) {
  // The next shop is open and unplayed, yet it must not be reported while nothing has been bought
  // in this one.
  Save([](GameData& game) { game.levels.Get("level-2")->unlocked = true; });
  const ShopProgress measured = GameDataHelpers::MeasureLevelProgress("level-1", std::string("level-2"), std::nullopt);
  EXPECT_EQ(measured.percent, 0);
  EXPECT_FALSE(measured.nextShopUnplayed);
}

TEST_F(LevelProgressTest, TheReportNamesAnUnlockedShopNeverPlayed) {
  // 3 of 22 pads is about 14 %, far from an unlock, so the results depend only on the flags set by
  // hand.
  Buy("level-1", 3);
  Save([](GameData& game) {
    game.levels.Get("level-2")->unlocked = true;
    game.levels.Get("level-2")->levelProgress = 1;
  });
  EXPECT_FALSE(GameDataHelpers::MeasureLevelProgress("level-1", std::string("level-2"), std::nullopt).nextShopUnplayed)
      << "the second shop has been played";

  // A levelProgress of 0 is what marks a shop as never played; the 1 set before counted as played.
  Save([](GameData& game) { game.levels.Get("level-2")->levelProgress = 0; });
  EXPECT_TRUE(GameDataHelpers::MeasureLevelProgress("level-1", std::string("level-2"), std::nullopt).nextShopUnplayed);
  EXPECT_TRUE(analytics->sentEvents().empty()) << "already unlocked";
}

TEST_F(LevelProgressTest, WithoutANextShopNothingIsUnlocked) {
  Buy("level-1", 22);
  EXPECT_FLOAT_EQ(GameDataHelpers::LevelProgressCalculator("level-1", std::nullopt, std::nullopt), 100);
  EXPECT_FALSE(SavedShop("level-2").unlocked);
  EXPECT_TRUE(analytics->sentEvents().empty());
}

// The caller's copy is older than the save. The unlock must be applied to the current save;
// writing the old copy back would return the statue to its earlier level.
TEST_F(LevelProgressTest, AnUnlockFromOlderDataKeepsThePadsSavedSince) {
  Buy("level-1", 18);
  const LevelDictionary handedIn = Saved().levels;
  Save([](GameData& game) { game.levels.Get("level-1")->UpgradableObjects.Get("statue")->level = 2; });

  GameDataHelpers::LevelProgressCalculator("level-1", std::string("level-2"), handedIn);
  EXPECT_TRUE(SavedShop("level-2").unlocked);
  EXPECT_EQ(SavedShop("level-1").UpgradableObjects.Get("statue")->level, 2);
}

TEST_F(LevelProgressTest, TheLevelManagerReadsItsShopsShareAtEveryCall) {
  EXPECT_EQ(manager->GetProgress(), 0);
  Buy("level-1", 11);
  // 11 of 22 pads gives 0.5: the manager reports a fraction from 0 to 1, while GameDataHelpers
  // reports a percentage from 0 to 100.
  EXPECT_FLOAT_EQ(manager->GetProgress(), 0.5f);
  EXPECT_FALSE(SavedShop("level-2").unlocked) << "the level manager's share makes no unlock test";
}

TEST_F(LevelProgressTest, AnUnknownShopIsReportedAndHasNoProgress) {
  // A missing shop gives 0 and a reported error naming its key, so the caller gets a usable
  // number.
  EXPECT_EQ(GameDataHelpers::LevelProgressCalculator("level-9", std::string("level-2"), std::nullopt), 0);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("level-9"), std::string::npos);
}

}  // namespace
}  // namespace pizzeria

/*
 * Checks how saved feature levels turn into values and how a purchase raises them. Each test first
 * writes levels and coins to the save, then opens a shop whose level manager holds a small design
 * table, and calls UpgradeFeatures. The results are read from several sides: the save, the
 * manager's values, and the recorded sounds, events, modal updates and achievements. The save has
 * to be written before the shop opens, because the manager takes its starting values from it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "PhaseFixture.h"
#include "game/characters/MainCharacter.h"

namespace pizzeria {
namespace {

// The position in the list becomes the level, so entries must be given in order from level 0
// without gaps.
Json Levels(const std::vector<std::pair<int, float>>& costAndEarning) {
  Json levels = Json::array();
  for (std::size_t i = 0; i < costAndEarning.size(); ++i) {
    levels.push_back({{"level", i}, {"cost", costAndEarning[i].first}, {"earning", costAndEarning[i].second}});
  }
  return levels;
}

Json Feature(const char* key, UpgradeModalOptions group, const std::vector<std::pair<int, float>>& levels) {
  return {{"featureDatabaseName", key}, {"target", static_cast<int>(group)}, {"levelCostEarning", Levels(levels)}};
}

// The design table: the staff's "capacity" has no entry above level 3.
Json DesignTable() {
  using enum UpgradeModalOptions;
  // Entry n holds the price for reaching level n and the value that applies there. Player speed
  // going from level 0 to 1 costs 50 and gives 1.2.
  return Json::array({
      Feature("speed", Player, {{0, 1.0f}, {50, 1.2f}, {90, 1.4f}, {160, 1.5f}, {290, 1.7f}, {520, 1.8f}}),
      Feature("capacity", Player, {{0, 3}, {0, 4}, {100, 5}, {180, 6}, {320, 8}, {580, 10}}),
      Feature("profitUp", Player, {{0, 0}, {60, 1}, {110, 2}, {200, 3}, {360, 4}, {650, 5}}),
      Feature("hiring", Staff, {{0, 0}, {80, 1}, {150, 2}, {270, 2.5f}, {480, 3}, {860, 4}}),
      Feature("speed", Staff, {{0, 1.0f}, {70, 1.2f}, {130, 1.4f}, {230, 1.5f}, {410, 1.7f}, {740, 1.8f}}),
      Feature("capacity", Staff, {{0, 2}, {70, 3}, {130, 4}, {230, 5}}),
  });
}

class FeaturesTest : public PhaseFixture {
 protected:
  LevelManager& Open(const std::function<void(LevelModel&)>& levels, int coins) {
    // Saved before the scene loads; levels written after that would come too late for the values
    // the manager starts with.
    Save([&](GameData& game) {
      game.playerMoney = coins;
      levels(*game.levels.Get("level-1"));
    });
    Json scene = GuidedShop(Json::array());
    for (Json& child : scene["objects"][0]["children"]) {
      // The design table goes into the first component of the hub, and the player's components are
      // replaced as a whole by a main character.
      if (child["name"] == "Hub") child["components"][0]["fields"]["featuresUpgradeLevelDesign"] = DesignTable();
      if (child["name"] == "Player") child["components"] = {{{"type", "MainCharacter"}}};
    }
    return OpenShop(scene);
  }
  MainCharacter& Character() const { return *Object("Player").GetComponent<MainCharacter>(); }
  static int Level(UpgradeModalOptions group, const std::string& key) {
    // Reads the save and not the manager, so a test sees whether a purchase was really stored. The
    // key must exist, since the result of Get is used directly.
    const LevelModel& shop = SavedShop();
    return (group == UpgradeModalOptions::Player ? shop.playerFeatures : shop.staffFeatures).Get(key)->level;
  }
};

TEST_F(FeaturesTest, SavedLevelsBecomeValuesBeforeTheFirstFrame) {
  LevelManager& manager = Open(
      [](LevelModel& model) {
        // Levels count from 0, so speed level 2 picks the third player entry, 1.4, and capacity
        // level 1 picks the second, 4.
        model.playerFeatures.Get("speed")->level = 2;
        model.playerFeatures.Get("capacity")->level = 1;
        model.playerFeatures.Get("profitUp")->level = 3;
        model.staffFeatures.Get("hiring")->level = 3;
        model.staffFeatures.Get("speed")->level = 1;
        // The staff capacity table ends at level 3, so level 4 finds no entry.
        model.staffFeatures.Get("capacity")->level = 4;
      },
      0);
  EXPECT_FLOAT_EQ(manager.PlayerSpeed(), 1.4f);
  EXPECT_FLOAT_EQ(manager.PlayerCapacity(), 4);
  EXPECT_FLOAT_EQ(manager.PlayerProfitUp(), 3);
  EXPECT_FLOAT_EQ(Character().PlayerSpeed(), 1.4f) << "the speed reaches the character";
  EXPECT_FLOAT_EQ(Character().PlayerCapacity(), 4) << "the capacity reaches the character";
  EXPECT_FLOAT_EQ(manager.StaffHiring(), 2.5f);
  EXPECT_FLOAT_EQ(manager.StaffSpeed(), 1.2f);
  EXPECT_FLOAT_EQ(manager.StaffCapacity(), 0) << "a level without a design entry keeps 0";
}

struct PurchaseCase {
  const char* name;
  UpgradeModalOptions group;
  const char* key;
  UpgradePaymentType payment;
  int savedLevel;
  int coins;
  // What follows a purchase; none when nothing may change.
  std::optional<int> coinsAfter;
  // The feature's value after the purchase; unused in the rows where nothing may change.
  float value;
  const char* eventName;
  // The level after the one just bought: from saved level 0 the purchase reaches 1 and the modal
  // offers 2. Empty when the top was bought.
  std::optional<int> nextLevelShown;
  // False for an advertisement and also for a coin purchase that costs 0, since neither shows a
  // floating amount.
  bool takesCoins;
  friend std::ostream& operator<<(std::ostream& out, const PurchaseCase& c) { return out << c.name; }
};

class PurchaseTest : public FeaturesTest, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(PurchaseTest, BuysOneLevel) {
  const PurchaseCase& c = GetParam();
  const auto features = [&](LevelModel& model) -> OrderedDictionary<UpgradableObject>& {
    return c.group == UpgradeModalOptions::Player ? model.playerFeatures : model.staffFeatures;
  };
  LevelManager& manager = Open([&](LevelModel& model) { features(model).Get(c.key)->level = c.savedLevel; }, c.coins);
  // Taken after the shop has opened, so that whatever opening it writes to the save does not count
  // as a change made by the purchase.
  const GameData before = Saved();
  ui->floatingAmounts.clear();

  manager.UpgradeFeatures(c.group, c.key, c.payment);

  if (!c.coinsAfter) {
    EXPECT_EQ(Saved().levels, before.levels);
    EXPECT_EQ(Saved().playerMoney, c.coins);
    EXPECT_TRUE(analytics->sentEvents().empty());
    EXPECT_TRUE(ui->modalUpdates.empty());
    // Level 5 is the top. The row with too few coins, at level 0, must play the refusal sound
    // once, while asking for more at the top stays silent.
    const bool refused = c.savedLevel < 5;
    EXPECT_EQ(PlayedCount(SoundEffectName::InsufficientCoin), refused ? 1 : 0);
    return;
  }
  EXPECT_EQ(Level(c.group, c.key), c.savedLevel + 1);
  EXPECT_EQ(Saved().playerMoney, *c.coinsAfter);
  EXPECT_EQ(manager.PlayerCoin(), *c.coinsAfter);
  EXPECT_EQ(ui->floatingAmounts.size(), c.takesCoins ? 1u : 0u);
  // Covers just the features the rows buy: a player row other than speed reads the capacity, and
  // each staff row reads hiring. A row for another feature needs its own branch here.
  const float value = c.group == UpgradeModalOptions::Player
                          ? (std::string(c.key) == "speed" ? manager.PlayerSpeed() : manager.PlayerCapacity())
                          : manager.StaffHiring();
  EXPECT_FLOAT_EQ(value, c.value);
  ASSERT_EQ(analytics->sentEvents().size(), 1u);
  // The event carries the level before the purchase, not the one reached.
  EXPECT_EQ(analytics->sentEvents()[0], (AnalyticsEvent{c.eventName, c.key, std::to_string(c.savedLevel)}));
  ASSERT_EQ(ui->modalUpdates.size(), 1u);
  EXPECT_EQ(ui->modalUpdates[0].group, c.group);
  EXPECT_EQ(ui->modalUpdates[0].featureName, c.key);
  EXPECT_EQ(ui->modalUpdates[0].current.level, c.savedLevel + 1);
  // This has to stop the test on a mismatch, because the next level is read through the optional
  // below.
  ASSERT_EQ(ui->modalUpdates[0].next.has_value(), c.nextLevelShown.has_value());
  if (c.nextLevelShown) {
    EXPECT_EQ(ui->modalUpdates[0].next->level, *c.nextLevelShown);
  }
  EXPECT_EQ(PlayedCount(SoundEffectName::InsufficientCoin), 0);
}

using enum UpgradeModalOptions;
using enum UpgradePaymentType;
// Staff hiring at level 2 with 1,000 coins buys level 3 for 270, which leaves 730 and gives 2.5.
// Speed at level 4 with 600 coins buys level 5 for 520 and leaves 80. The advertisement rows keep
// their coins, even with 0 of them. One coin short, 49 against a price of 50, is refused.
INSTANTIATE_TEST_SUITE_P(
    Features, PurchaseTest,
    ::testing::Values(
        PurchaseCase{"PlayerSpeedWithCoins", Player, "speed", Coin, 0, 100, 50, 1.2f, "PlayerCoin", 2, true},
        PurchaseCase{"StaffHiringWithCoinsFromLevelTwo", Staff, "hiring", Coin, 2, 1000, 730, 2.5f, "StaffCoin", 4,
                     true},
        PurchaseCase{"WithAnAdvertisement", Player, "capacity", Ad, 2, 0, 0, 6, "PlayerAD", 4, false},
        PurchaseCase{"StaffWithAnAdvertisement", Staff, "hiring", Ad, 0, 500, 500, 1, "StaffAD", 2, false},
        PurchaseCase{"AFreeLevel", Player, "capacity", Coin, 0, 0, 0, 4, "PlayerCoin", 2, false},
        PurchaseCase{"TheTopLevelShowsNoNextPrice", Player, "speed", Coin, 4, 600, 80, 1.8f, "PlayerCoin", std::nullopt,
                     true},
        PurchaseCase{"NotEnoughCoins", Player, "speed", Coin, 0, 49, std::nullopt, 0, "", std::nullopt, false},
        PurchaseCase{"AlreadyAtTheTop", Player, "speed", Ad, 5, 1000, std::nullopt, 0, "", std::nullopt, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(FeaturesTest, ALevelMissingFromTheDesignTableIsNotSold) {
  // Level 4 would be next, but the staff capacity table stops at 3. The 1,000 coins rule out a
  // refusal for lack of money.
  LevelManager& manager = Open([](LevelModel& model) { model.staffFeatures.Get("capacity")->level = 3; }, 1000);
  manager.UpgradeFeatures(Staff, "capacity", Coin);
  EXPECT_EQ(Level(Staff, "capacity"), 3);
  EXPECT_EQ(Saved().playerMoney, 1000);
  EXPECT_TRUE(analytics->sentEvents().empty());
}

struct LikeABeeCase {
  const char* name;
  UpgradeModalOptions group;
  std::vector<std::pair<const char*, int>> levels;
  // The feature raised by the test; in each row it starts at 4, so the purchase brings it to the
  // top.
  const char* bought;
  bool reported;
  friend std::ostream& operator<<(std::ostream& out, const LikeABeeCase& c) { return out << c.name; }
};

class LikeABeeTest : public FeaturesTest, public ::testing::WithParamInterface<LikeABeeCase> {};

TEST_P(LikeABeeTest, ThreeFeaturesOfOneGroupAtTheTopEarnIt) {
  const LikeABeeCase& c = GetParam();
  LevelManager& manager = Open(
      [&](LevelModel& model) {
        auto& features = c.group == Player ? model.playerFeatures : model.staffFeatures;
        for (const auto& [key, level] : c.levels) features.Get(key)->level = level;
      },
      0);
  // Paid with an advertisement, because the save holds 0 coins.
  manager.UpgradeFeatures(c.group, c.bought, Ad);
  if (!c.reported) {
    EXPECT_TRUE(achievements->reports.empty());
    return;
  }
  ASSERT_EQ(achievements->reports.size(), 1u);
  EXPECT_EQ(achievements->reports[0].name, AchievementName::LikeABee);
  // The recorder only stores the callback, so the test plays the service's part and reports
  // success; the unlocked flag is checked after that.
  achievements->reports[0].callback(true);
  EXPECT_TRUE(PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedLikeABeeAchievement));
}

// In the last row the purchase leaves speed and profit at 5 but capacity at 3, so only two are at
// the top and nothing is reported. Staff capacity is saved at 5, above its last design entry, and
// still counts.
INSTANTIATE_TEST_SUITE_P(
    Groups, LikeABeeTest,
    ::testing::Values(
        LikeABeeCase{"StaffHiringLast", Staff, {{"hiring", 4}, {"speed", 5}, {"capacity", 5}}, "hiring", true},
        LikeABeeCase{"PlayerProfitLast", Player, {{"speed", 5}, {"capacity", 5}, {"profitUp", 4}}, "profitUp", true},
        LikeABeeCase{"OnlyTwoAtTheTop", Player, {{"speed", 5}, {"capacity", 3}, {"profitUp", 4}}, "profitUp", false}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pizzeria

/*
 * Builds the table of built-in shops, merges it into saved records, and measures how much of a
 * shop is bought, unlocking the next shop on the way. The merge touches only the record in memory,
 * so keeping its result is the caller's job. Measuring can write: when the share reaches the
 * threshold, the unlock goes through DatabaseController into the save and is reported to the
 * analytics and attribution services if they exist. The level data a caller passes in decides the
 * share, but the unlock is applied to the levels as saved at that moment.
 */
#include "game/persistence/GameDataHelpers.h"

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/persistence/DatabaseController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AttributionController.h"
#include "game/services/InAppReview.h"
#include "game/vocabulary/ShopNumber.h"

namespace pizzeria {
namespace {

OrderedDictionary<UpgradableObject> AtLevelZero(std::initializer_list<const char*> keys) {
  OrderedDictionary<UpgradableObject> entries;
  for (const char* key : keys) entries.Set(key, UpgradableObject{});
  return entries;
}

// Numbering starts at 1 and includes count, so 13 gives "table-1" to "table-13".
void AddTables(OrderedDictionary<UpgradableObject>& entries, int count) {
  for (int i = 1; i <= count; ++i) entries.Set("table-" + std::to_string(i), UpgradableObject{});
}

LevelModel Shop(const char* name, bool unlocked, int giftMoney, OrderedDictionary<UpgradableObject> pads,
                std::chrono::system_clock::time_point builtAt) {
  LevelModel shop;
  shop.shopName = name;
  shop.unlocked = unlocked;
  shop.levelProgress = 0;
  shop.PhaseProgress = 0;
  shop.GiftMoney = giftMoney;
  shop.UpgradableObjects = std::move(pads);
  // Feature levels are kept apart from the pads, so buying them does not move the shop's measured
  // progress.
  shop.staffFeatures = AtLevelZero({"hiring", "speed", "capacity"});
  shop.playerFeatures = AtLevelZero({"speed", "capacity", "profitUp"});
  shop.UpdatedDate = builtAt;
  return shop;
}

LevelDictionary BuildLevelData() {
  const auto now = std::chrono::system_clock::now();

  auto firstShopPads =
      AtLevelZero({"mainDoor", "cashRegister", "takeAwayCashRegister", "takeAwayPackingTable", "own-1", "own-2"});
  AddTables(firstShopPads, 13);
  for (const char* key : {"statue", "staffUpgrade", "playerUpgrade"}) firstShopPads.Set(key, {});

  // The copy must be taken before firstShopPads is moved into level-1 below. Each pad also counts
  // in the progress divisor: the first shop has 6 + 13 + 3 = 22 pads, this one 23.
  auto secondShopPads = firstShopPads;
  secondShopPads.Set("drinkStation", {});

  auto dessertShopPads = [](const char* desk, const char* dessertRegister) {
    auto pads = AtLevelZero({"mainDoor", desk, dessertRegister, "cashRegister", "takeAwayCashRegister",
                             "takeAwayPackingTable", "own-1", "own-2"});
    AddTables(pads, 10);
    for (const char* key : {"statue", "staffUpgrade", "playerUpgrade", "drinkStation"}) pads.Set(key, {});
    return pads;
  };

  LevelDictionary levels;
  levels.Set("level-1", Shop("TOMATO'S PIZZA", true, 180, std::move(firstShopPads), now));
  levels.Set("level-2", Shop("PIZZA HOT", false, 540, std::move(secondShopPads), now));
  levels.Set("level-3", Shop("BIG CHEDDARS", false, 1620, dessertShopPads("coneDesk", "iceCreamCashRegister"), now));
  levels.Set("level-4", Shop("BABY JOHN'S", false, 4860, dessertShopPads("souffleDesk", "souffleCashRegister"), now));
  return levels;
}

}  // namespace

const LevelDictionary& GameDataHelpers::LevelData() {
  static const LevelDictionary table = BuildLevelData();
  return table;
}

// A shop already in the record keeps its pads, features and counters; only its name follows the
// table. A pad added to the table later therefore does not reach shops that are already saved.
GameData GameDataHelpers::MergeBuiltInLevels(GameData data) {
  for (const auto& [key, builtIn] : LevelData()) {
    if (LevelModel* saved = data.levels.Get(key)) {
      if (saved->shopName != builtIn.shopName) saved->shopName = builtIn.shopName;
    } else {
      data.levels.Set(key, builtIn);
    }
  }
  return data;
}

namespace {

// The share of bought pads (rounded up) that unlocks the next shop.
constexpr float kUnlockPercent = 80;

void UnlockShop(const std::string& shopKey, LevelModel& shop) {
  if (shopKey == "level-2") {
    if (InAppReview* review = InAppReview::Instance) review->RequestReviewView();
  }
  // Set on the caller's copy first: MeasureLevelProgress reads this flag right after the call, and
  // the branch below that adds a missing shop stores this same record.
  shop.unlocked = true;
  // The unlock goes into the file as it is now: the data handed in may be older
  // than the last pad saved.
  auto saved = DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
  if (LevelModel* stored = saved.Get(shopKey)) {
    stored->unlocked = true;
  } else {
    saved.Set(shopKey, shop);
  }
  if (!DatabaseController::SetDataInLocal("levels", saved)) {
    engine::Log::Error("The unlock of the shop \"" + shopKey + "\" could not be saved");
  }
  if (AnalyticsController* analytics = AnalyticsController::Instance) {
    analytics->SendEvent("LevelUnlock", "level", ShopNumber(shopKey));
  }
  if (AttributionController* attribution = AttributionController::Instance) attribution->SendEvent(shopKey + "-unlock");
}

}  // namespace

ShopProgress GameDataHelpers::MeasureLevelProgress(const std::string& pCurrentLevel,
                                                   const std::optional<std::string>& pNextLevelName,
                                                   std::optional<LevelDictionary> pLevelData) {
  LevelDictionary levels =
      pLevelData ? std::move(*pLevelData) : DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
  const LevelModel* shop = levels.Get(pCurrentLevel);
  if (!shop) {
    engine::Log::Error("The progress of the shop \"" + pCurrentLevel + "\" is unknown: the saved shops lack it");
    return {};
  }
  int bought = 0;
  for (const auto& [alias, pad] : shop->UpgradableObjects) {
    if (pad.level != 0) ++bought;
  }
  // Also covers a shop without pads, which would otherwise divide by zero below. The next shop is
  // neither unlocked nor reported on in this case.
  if (bought == 0) return {};
  ShopProgress measured;
  measured.percent = static_cast<float>(bought) / static_cast<float>(shop->UpgradableObjects.size()) * 100.0f;

  if (pNextLevelName) {
    LevelModel* next = levels.Get(*pNextLevelName);
    if (!next) {
      engine::Log::Error("The shop \"" + pCurrentLevel + "\" unlocks \"" + *pNextLevelName +
                         "\", which the saved shops lack");
      return measured;
    }
    // With 22 pads, 17 bought give 77.3, rounded up to 78, and nothing happens; 18 give 81.8,
    // rounded up to 82, and the shop unlocks. The check of the flag keeps a shop that is already
    // unlocked from being saved and reported again.
    if (std::ceil(measured.percent) >= kUnlockPercent && !next->unlocked) UnlockShop(*pNextLevelName, *next);
    measured.nextShopUnplayed = next->unlocked && next->levelProgress == 0;
  }
  return measured;
}

// Has the same side effect as the full measurement: given a next shop, it can unlock it and write
// the save. Pass no next shop to get the number alone.
float GameDataHelpers::LevelProgressCalculator(const std::string& pCurrentLevel,
                                               const std::optional<std::string>& pNextLevelName,
                                               std::optional<LevelDictionary> pLevelData) {
  return MeasureLevelProgress(pCurrentLevel, pNextLevelName, std::move(pLevelData)).percent;
}

GameData GameDataHelpers::CompareAndCompileUserData() {
  // Without a readable file the read gives a default record, so the result then holds the built-in
  // shops and default values elsewhere.
  return MergeBuiltInLevels(DatabaseController::GetDataFromLocal<GameData>(std::nullopt));
}

}  // namespace pizzeria

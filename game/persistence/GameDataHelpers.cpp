#include "game/persistence/GameDataHelpers.h"

#include <chrono>
#include <initializer_list>
#include <string>

#include "game/persistence/DatabaseController.h"

namespace pizzeria {
namespace {

OrderedDictionary<UpgradableObject> AtLevelZero(std::initializer_list<const char*> keys) {
  OrderedDictionary<UpgradableObject> entries;
  for (const char* key : keys) entries.Set(key, UpgradableObject{});
  return entries;
}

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

GameData GameDataHelpers::CompareAndCompileUserData() {
  return MergeBuiltInLevels(DatabaseController::GetDataFromLocal<GameData>(std::nullopt));
}

}  // namespace pizzeria

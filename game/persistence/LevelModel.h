#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "game/persistence/OrderedDictionary.h"
#include "game/persistence/UpgradableObject.h"

namespace pizzeria {

// The saved record of one shop.
struct LevelModel {
  std::string shopName;
  bool unlocked = false;
  // Index of the current build-up phase: the number of completed phases.
  int levelProgress = 0;
  // Stations or steps completed within the current phase.
  int PhaseProgress = 0;
  // Written into new files; the gift pile's amount comes from the level manager.
  int GiftMoney = 0;
  // One entry per upgrade pad, keyed by the pad's alias.
  OrderedDictionary<UpgradableObject> UpgradableObjects;
  OrderedDictionary<UpgradableObject> staffFeatures;
  OrderedDictionary<UpgradableObject> playerFeatures;
  // The last time the record was saved while the shop was being played; offline
  // income is counted from here. None until the shop has been played.
  std::optional<std::chrono::system_clock::time_point> UpdatedDate;

  template <class Self, class Visit>
  static void ForEachField(Self& self, Visit&& visit) {
    visit("shopName", self.shopName);
    visit("unlocked", self.unlocked);
    visit("levelProgress", self.levelProgress);
    visit("PhaseProgress", self.PhaseProgress);
    visit("GiftMoney", self.GiftMoney);
    visit("UpgradableObjects", self.UpgradableObjects);
    visit("staffFeatures", self.staffFeatures);
    visit("playerFeatures", self.playerFeatures);
    visit("UpdatedDate", self.UpdatedDate);
  }

  friend bool operator==(const LevelModel&, const LevelModel&) = default;
};

// The shops of a save file, keyed "level-1" to "level-4".
using LevelDictionary = OrderedDictionary<LevelModel>;

}  // namespace pizzeria

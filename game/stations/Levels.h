#pragma once

#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/stations/Upgrades.h"

namespace pizzeria {

// One purchasable level of an upgrade pad: its price and its entries, applied in list order.
struct Levels {
  int UpgradePrice = 0;
  std::vector<Upgrades> upgrades;

  static void RegisterFields(engine::FieldTable<Levels>& t) {
    t.Field("UpgradePrice", &Levels::UpgradePrice).Field("upgrades", &Levels::upgrades);
  }
};

}  // namespace pizzeria

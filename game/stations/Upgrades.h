#pragma once

#include "engine/scene/FieldRegistry.h"
#include "game/stations/UpgradeParameters.h"
#include "game/stations/UpgradeTypes.h"

namespace pizzeria {

// One entry of a purchasable level: what it changes, how, and by how much.
struct Upgrades {
  UpgradeParameters UpgradeParameter = UpgradeParameters::Price;
  UpgradeTypes UpgradaType = UpgradeTypes::Rate;
  float UpgradeRate = 0;

  static void RegisterFields(engine::FieldTable<Upgrades>& t) {
    t.Field("UpgradeParameter", &Upgrades::UpgradeParameter)
        .Field("UpgradaType", &Upgrades::UpgradaType)
        .Field("UpgradeRate", &Upgrades::UpgradeRate);
  }
};

}  // namespace pizzeria

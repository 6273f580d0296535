#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/FeatureUpgradeLevelCostEarningModel.h"
#include "game/vocabulary/UpgradeModalOptions.h"

namespace pizzeria {

// One upgradable feature of the player's character or of the staff.
struct FeatureUpgradeModel {
  // The feature's key in the shop's saved feature dictionaries.
  std::string featureDatabaseName;
  UpgradeModalOptions target = UpgradeModalOptions::Player;
  // One entry per level, in ascending level order.
  std::vector<FeatureUpgradeLevelCostEarningModel> levelCostEarning;

  static void RegisterFields(engine::FieldTable<FeatureUpgradeModel>& t) {
    t.Field("featureDatabaseName", &FeatureUpgradeModel::featureDatabaseName)
        .Field("target", &FeatureUpgradeModel::target)
        .Field("levelCostEarning", &FeatureUpgradeModel::levelCostEarning);
  }
};

}  // namespace pizzeria

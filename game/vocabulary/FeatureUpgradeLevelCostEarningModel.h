#pragma once

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// One level of a feature: what it costs to reach and what the feature is worth there.
struct FeatureUpgradeLevelCostEarningModel {
  int level = 0;
  int cost = 0;
  // A speed, a capacity, a profit bonus or a number of staff workers.
  float earning = 0;

  static void RegisterFields(engine::FieldTable<FeatureUpgradeLevelCostEarningModel>& t) {
    t.Field("level", &FeatureUpgradeLevelCostEarningModel::level)
        .Field("cost", &FeatureUpgradeLevelCostEarningModel::cost)
        .Field("earning", &FeatureUpgradeLevelCostEarningModel::earning);
  }
};

}  // namespace pizzeria

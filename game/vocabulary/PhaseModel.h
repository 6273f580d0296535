#pragma once

#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/PhaseType.h"
#include "game/vocabulary/StationModel.h"

namespace pizzeria {

// One phase of a shop's build-up. It is complete when as many completions have
// been reported as it lists stations.
struct PhaseModel {
  pizzeria::PhaseType PhaseType = pizzeria::PhaseType::Unlock;
  std::vector<StationModel> Stations;

  static void RegisterFields(engine::FieldTable<PhaseModel>& t) {
    t.Field("PhaseType", &PhaseModel::PhaseType).Field("Stations", &PhaseModel::Stations);
  }
};

}  // namespace pizzeria

#pragma once

#include <string>

#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/LevelOptions.h"

namespace pizzeria {

// The logo (a sprite path) of one shop, for the progress slider and the map.
struct LevelLogoModel {
  LevelOptions level = LevelOptions::Level1;
  std::string levelLogo;

  static void RegisterFields(engine::FieldTable<LevelLogoModel>& t) {
    t.Field("level", &LevelLogoModel::level).Field("levelLogo", &LevelLogoModel::levelLogo);
  }
};

}  // namespace pizzeria

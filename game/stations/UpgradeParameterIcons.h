#pragma once

#include "engine/scene/FieldRegistry.h"
#include "game/stations/UpgradeParameters.h"

namespace pizzeria {

// The picture a pad shows for each entry of the level on sale that changes this parameter.
struct UpgradeParameterIcons {
  UpgradeParameters Parameter = UpgradeParameters::Price;
  engine::TemplateRef IconObject;

  static void RegisterFields(engine::FieldTable<UpgradeParameterIcons>& t) {
    t.Field("Parameter", &UpgradeParameterIcons::Parameter).Field("IconObject", &UpgradeParameterIcons::IconObject);
  }
};

}  // namespace pizzeria

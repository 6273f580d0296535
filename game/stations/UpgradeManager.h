#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/stations/Levels.h"

namespace pizzeria {

// The upgrade pad of a station: it sells the station's levels in order. The
// station reads the level list to re-apply the levels bought before the shop
// was entered.
class UpgradeManager : public engine::Component {
 public:
  const std::vector<Levels>& levels() const { return _levels; }

  static void RegisterFields(engine::FieldTable<UpgradeManager>& t) { t.Field("_levels", &UpgradeManager::_levels); }

 private:
  std::vector<Levels> _levels;
};

}  // namespace pizzeria

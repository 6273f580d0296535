#pragma once

#include "engine/scene/FieldRegistry.h"
#include "game/stations/StationController.h"

namespace pizzeria {

// The drink station as its customers see it: a customer who has reached the
// station and lifted the bottle starts the pour, which pays for the drink. The
// station's own behaviour (calling customers, the pour itself) lives in its
// subclass; this base pours nothing.
class DrinkStationController : public StationController {
 public:
  virtual void StartDrinkAnimation() {}

  static void RegisterFields(engine::FieldTable<DrinkStationController>& t) { t.Inherit<StationController>(); }
};

}  // namespace pizzeria

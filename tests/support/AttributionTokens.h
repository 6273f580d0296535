#pragma once

#include "game/services/AttributionController.h"
#include "game/services/ServicesConfig.h"

namespace testsupport {

// Services settings in which every attribution event has a token (the first letters
// of its name), so that a test's attribution service sends what the game reports.
inline void UseAttributionTokens() {
  pizzeria::ServicesConfig services;
  for (const auto& [name, event] : pizzeria::AttributionController::EventNameWithStringName) {
    services.attributionEventTokens[name] = name.substr(0, 6);
  }
  pizzeria::ServicesConfig::SetCurrent(services);
}

}  // namespace testsupport

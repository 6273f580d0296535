#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// What a HUD button opens. Scene files store the numbers, so they never change
// (3 belonged to a screen that no longer exists).
enum class ButtonCallbackOptions : std::int32_t {
  SettingsModalToggle = 0,
  LevelMapScreenToggle = 1,
  LevelMapInfoModalToggle = 2,
  MarketScreenToggle = 4,
  PlayerUpgradeModalToggle = 5,
  StaffUpgradeModalToggle = 6,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::ButtonCallbackOptions, 0, 1, 2, 4, 5, 6)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// What one upgrade entry changes at its station.
// Scene files store the numbers, so they never change.
enum class UpgradeParameters : std::int32_t {
  Price = 0,
  Speed = 1,
  Stack = 2,
  Staff = 3,
  Unlock = 4,
  Oven = 5,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::UpgradeParameters, 0, 1, 2, 3, 4, 5)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// How an upgrade entry's value is applied: multiplied in, added, or put in place.
// Scene files store the numbers, so they never change.
enum class UpgradeTypes : std::int32_t {
  Rate = 0,
  FixedIncreament = 1,
  Value = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::UpgradeTypes, 0, 1, 2)

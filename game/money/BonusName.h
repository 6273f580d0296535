#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Which saved first-use flag a bonus pickup has. Scene files store the numbers.
enum class BonusName : std::int32_t {
  CapacityBonus = 0,
  JetpackBonus = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::BonusName, 0, 1)

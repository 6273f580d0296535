#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Which rewarded advertisement a bonus pickup asks for. Scene files store the numbers.
enum class BonusAdOption : std::int32_t {
  BonusRewarded = 0,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::BonusAdOption, 0)

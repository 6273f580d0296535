#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Whether a bonus pickup's first use is free. Scene files store the numbers.
enum class BonusInteractionOption : std::int32_t {
  Default = 0,
  FirstUseFree = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::BonusInteractionOption, 0, 1)

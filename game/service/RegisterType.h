#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// A walk-in counter or a drive-through window. Scene files store the numbers.
enum class RegisterType : std::int32_t {
  Normal = 0,
  DriveThru = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::RegisterType, 0, 1)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// A VIP orders twice as many items as a normal customer.
// Scene files store the numbers, so they never change.
enum class CustomerType : std::int32_t {
  Normal = 0,
  Vip = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::CustomerType, 0, 1)

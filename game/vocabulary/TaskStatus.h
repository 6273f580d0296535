#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The state of one task on the staff task board.
// Scene files store the numbers, so they never change.
enum class TaskStatus : std::int32_t {
  New = 0,
  Assigned = 1,
  Completed = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::TaskStatus, 0, 1, 2)

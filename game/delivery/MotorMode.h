#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Where the delivery motorcycle is in its visit. Scene files store the numbers.
enum class MotorMode : std::int32_t {
  Start = 0,         // driving to the pick-up point
  WaitForOrder = 1,  // parked at the pick-up point, taking boxes
  Die = 2,           // driving away
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::MotorMode, 0, 1, 2)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// How a door reacts to the people passing it.
enum class DoorType : std::int32_t {
  NormalDoor = 0,
  SlidingDoor = 1,
  BarDoor = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::DoorType, 0, 2)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Which upgrade modal a room opens.
enum class RoomType : std::int32_t {
  Player = 0,
  Staff = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::RoomType, 0, 1)

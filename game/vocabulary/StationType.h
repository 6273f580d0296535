#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// A station's receiving area (where items are brought) or serving area (where they are taken).
// Scene files store the numbers, so they never change.
enum class StationType : std::int32_t {
  Receiver = 0,
  Server = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::StationType, 0, 1)

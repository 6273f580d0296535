#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The two kinds of bubble: no free seat, and an order (item picture and count).
enum class OverlayType : std::int32_t {
  NoMoreSeat = 0,
  Normal = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::OverlayType, 0, 1)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The direction of a change of the player's coins.
// Scene files store the numbers, so they never change.
enum class PlayerCoinUpdateOption : std::int32_t {
  Add = 0,
  Extract = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::PlayerCoinUpdateOption, 0, 1)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The player's character modes, each with its own models, animations and speed.
enum class CharacterType : std::int32_t {
  Normal = 0,
  Jetpack = 1,
  Phone = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::CharacterType, 0, 1, 2)

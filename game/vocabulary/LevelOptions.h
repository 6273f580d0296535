#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The four shops; LevelManager::levels gives their level keys.
// Scene files store the numbers, so they never change.
enum class LevelOptions : std::int32_t {
  Level1 = 0,
  Level2 = 1,
  Level3 = 2,
  Level4 = 3,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::LevelOptions, 0, 1, 2, 3)

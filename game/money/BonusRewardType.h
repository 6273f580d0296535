#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// What a bonus pickup does to the player's character while it lasts. Scene files store the numbers.
enum class BonusRewardType : std::int32_t {
  IncreaseSpeed = 0,
  JetPack = 1,
  IncreaseCapacity = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::BonusRewardType, 0, 1, 2)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Which clip of an effect plays: the first, a random one, or the clips in turn.
enum class SoundEffectOption : std::int32_t {
  Default = 0,
  Random = 1,
  InOrder = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::SoundEffectOption, 0, 1, 2)

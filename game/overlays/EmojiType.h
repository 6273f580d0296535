#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The moods an emoji shows above a customer.
enum class EmojiType : std::int32_t {
  Happy = 0,
  Greedy = 1,
  Eating = 2,
  Angry = 3,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::EmojiType, 0, 1, 2, 3)

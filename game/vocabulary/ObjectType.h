#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The kinds of item that characters carry and stations produce, accept and serve.
// Money is only the target of the money-pickup guidance step; it is never a stack item.
// Scene files store the numbers, so they never change.
enum class ObjectType : std::int32_t {
  Pizza = 0,
  PizzaBox = 1,
  Trash = 2,
  Money = 3,
  Cone = 4,
  Souffle = 5,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::ObjectType, 0, 1, 2, 3, 4, 5)

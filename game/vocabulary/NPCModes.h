#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The mode of a customer, car or staff worker. Consume is kept for its number; nothing sets it.
// Scene files store the numbers, so they never change.
enum class NPCModes : std::int32_t {
  Sleep = 0,
  Assigned = 1,
  Take = 2,
  Drop = 3,
  Queue = 4,
  Obey = 5,
  Consume = 6,
  ConsumeIdle = 7,
  Trash = 8,
  Waiting = 9,
  Die = 10,
  Drink = 11,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::NPCModes, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11)

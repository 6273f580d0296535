#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Who reports the completion of a guided step.
// Scene files store the numbers, so they never change.
enum class TutorialCheckTarget : std::int32_t {
  Character = 0,
  Money = 1,
  CashDesk = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::TutorialCheckTarget, 0, 1, 2)

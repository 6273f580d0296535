#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// A build-up phase of objects that appear and are bought, or of guided steps.
// Scene files store the numbers, so they never change.
enum class PhaseType : std::int32_t {
  Unlock = 0,
  Tutorial = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::PhaseType, 0, 1)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Following the character, flying to and holding on a point of interest, flying back.
enum class CameraStates : std::int32_t {
  Follow = 0,
  Focus = 1,
  ComeBack = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::CameraStates, 0, 1, 2)

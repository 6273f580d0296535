#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The switches of the settings modal. Scene files store the numbers.
enum class SettingsModalOptions : std::int32_t {
  Music = 0,
  Sound = 1,
  Haptic = 2,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::SettingsModalOptions, 0, 1, 2)

#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Which group of features an upgrade modal, design entry or upgrade room refers to.
// Scene files store the numbers, so they never change.
enum class UpgradeModalOptions : std::int32_t {
  Player = 0,
  Staff = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::UpgradeModalOptions, 0, 1)

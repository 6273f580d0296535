#pragma once

#include <cstdint>

#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// How a feature upgrade is paid: with coins or by watching a rewarded advertisement.
// Scene files store the numbers, so they never change.
enum class UpgradePaymentType : std::int32_t {
  Coin = 0,
  Ad = 1,
};

}  // namespace pizzeria

ENGINE_ENUM_VALUES(pizzeria::UpgradePaymentType, 0, 1)

#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace pizzeria {

// Tables and freshly placed obstacles stay triggers while one of these stands
// inside them, so that nobody is trapped in a body that turns solid.
inline constexpr std::string_view kStaffTag = "Staff";
// Seconds before a fresh body first tries to turn solid, and between later tries.
inline constexpr double kFirstSolidCheckSeconds = 5.0;
inline constexpr double kSolidRecheckSeconds = 1.0;

inline bool IsBodyOccupant(const engine::Collider& other) {
  const engine::GameObject& object = other.gameObject();
  return object.CompareTag("PlayerTag") || object.CompareTag(kStaffTag);
}

}  // namespace pizzeria

#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"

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

// Waits, then turns the body solid as soon as the count of occupants inside is 0.
// The count belongs to the component that runs the routine, and so outlives it.
engine::Routine TurnSolidWhenEmpty(engine::Handle<engine::Collider> body, const int& occupants);

// Keeps the count of occupants inside the body; the last one out turns it solid.
void CountOccupantEntering(const engine::Collider& other, int& occupants);
void CountOccupantLeaving(const engine::Collider& other, int& occupants, engine::Handle<engine::Collider> body);

}  // namespace pizzeria

#pragma once

#include "engine/physics/RaycastHit.h"

namespace engine {
class GameObject;
}

namespace pizzeria {

// The three rays a vehicle casts ahead (forward, forward-left, forward-right) to
// stop behind a car: a hit on a solid body tagged "CarTag" other than itself.
class CarRays {
 public:
  static bool CarAhead(const engine::GameObject& vehicle, float length, engine::RaycastHit& forward,
                       engine::RaycastHit& left, engine::RaycastHit& right);
};

}  // namespace pizzeria

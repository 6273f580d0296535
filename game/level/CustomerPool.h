#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "game/level/CustomerPooling.h"
#include "game/vocabulary/CustomerType.h"

namespace pizzeria {

// The customers (or the cars) that have left, parked for reuse: switched off
// instead of destroyed and handed out again, first parked first, to requests of
// the type they were parked with.
class CustomerPool {
 public:
  // The first parked one of that type, under parent at the pose; null when none is
  // parked. With activateFirst it is switched on before it is moved, else after.
  engine::GameObject* Take(CustomerType customerType, engine::GameObject* parent, const glm::vec3& position,
                           const glm::quat& rotation, bool activateFirst);
  // Parks it under passiveParent, inactive.
  void Park(engine::GameObject& customer, CustomerType customerType, engine::GameObject* passiveParent);

  const std::vector<CustomerPooling>& parked() const { return _parked; }

 private:
  std::vector<CustomerPooling> _parked;
};

}  // namespace pizzeria

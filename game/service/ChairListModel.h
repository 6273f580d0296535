#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

class CustomerController;

// One chair of a table: where the guest sits, how the chair stood at start-up
// (its local Euler angles, degrees) and the guest it is given to.
struct ChairListModel {
  engine::Handle<engine::Transform> ChairTransform;
  glm::vec3 FirstRotation{0, 0, 0};
  engine::Handle<pizzeria::CustomerController> CustomerController;

  static void RegisterFields(engine::FieldTable<ChairListModel>& t);
};

}  // namespace pizzeria

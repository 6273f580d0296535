#pragma once

#include <glm/vec3.hpp>

#include "game/vocabulary/ObjectType.h"
#include "game/vocabulary/StationType.h"

namespace pizzeria {

// One pick-up or drop-off point on the task board.
struct StationList {
  int StationID = 0;
  glm::vec3 StationPosition{0, 0, 0};
  pizzeria::StationType StationType = pizzeria::StationType::Receiver;
  // The kind the station serves (a Server point) or receives (a Receiver point).
  pizzeria::ObjectType ObjectType = pizzeria::ObjectType::Pizza;
};

}  // namespace pizzeria

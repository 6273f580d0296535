#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/vocabulary/ObjectType.h"
#include "game/vocabulary/TaskStatus.h"

namespace pizzeria {

// One delivery on the task board: what to carry from where to where, and who does it.
// The board and the waiter working on it share the same record.
struct TaskListModel {
  // The station that asked (its receiving point's id).
  int StationID = 0;
  // Where to unload, and where to load.
  glm::vec3 ReceiverStationPosition{0, 0, 0};
  glm::vec3 ServerStationPosition{0, 0, 0};
  // The kind to carry; Trash for a trash task.
  pizzeria::ObjectType ObjectType = pizzeria::ObjectType::Pizza;
  pizzeria::TaskStatus TaskStatus = pizzeria::TaskStatus::New;
  // The waiter working on it (a component that is a TaskAgent); empty while nobody is.
  engine::Handle<engine::Component> AgentManager;
};

}  // namespace pizzeria

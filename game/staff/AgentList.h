#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "game/staff/TaskAgent.h"

namespace pizzeria {

// One hired worker on the task board: the component that implements TaskAgent.
struct AgentList {
  engine::Handle<engine::Component> AgentManager;

  // The worker, or null once its component is gone.
  TaskAgent* agent() const { return dynamic_cast<TaskAgent*>(AgentManager.get()); }
};

}  // namespace pizzeria

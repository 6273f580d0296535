#pragma once

#include <memory>

#include "game/staff/TaskListModel.h"
#include "game/vocabulary/NPCModes.h"

namespace pizzeria {

// What the task board needs of a worker. The waiter, a component, implements it;
// the board hands tasks only to workers that sleep.
class TaskAgent {
 public:
  virtual ~TaskAgent() = default;

  // The worker's mode (its NpcMode); Sleep means free for a task.
  virtual NPCModes CurrentMode() const = 0;
  // A task for the worker; the board keeps the same record and updates its status.
  virtual void AssignTask(std::shared_ptr<TaskListModel> task) = 0;
  // The station of the worker's task got what it wanted.
  virtual void TaskCompleted() = 0;
};

}  // namespace pizzeria

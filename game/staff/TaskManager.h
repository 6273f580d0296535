#pragma once

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldRegistry.h"
#include "game/staff/AgentList.h"
#include "game/staff/StationList.h"
#include "game/staff/TaskAgent.h"
#include "game/staff/TaskListModel.h"
#include "game/vocabulary/ObjectType.h"
#include "game/vocabulary/StationType.h"

namespace pizzeria {

// The scene-wide task board. Stations register their pick-up and drop-off points
// once; a station that needs items or has trash to clear posts a task; every frame
// the board hands each new task, oldest first, to the first sleeping worker in
// hiring order.
class TaskManager : public engine::Component {
 public:
  // The board of the scene being played; none outside a shop.
  static TaskManager* Instance;

  // Where workers take trash.
  engine::Transform* TrashPosition() const { return _trashPosition.get(); }

  // Registers a point; ids are 0, 1, 2, ... in registration order and never released.
  int AddNewStation(const glm::vec3& position, StationType stationType, ObjectType objectType);
  // Hires a worker; `agent` must be a component (the waiter).
  void AddNewAgent(TaskAgent& agent);
  // Posts a task for a station's receiving point; a station has at most one task
  // at a time, so a second request is ignored until the first has been removed.
  void AddNewTask(int StationID, bool isTrash);
  // The station got what it wanted: a task being worked on is marked completed and
  // its worker told; a task nobody took yet is dropped.
  void TaskCompleted(int StationID);
  // Removes the task if it is on the board and completed.
  void RemoveTask(const std::shared_ptr<TaskListModel>& task);

  const std::vector<StationList>& stations() const { return _stationList; }
  const std::vector<AgentList>& agents() const { return _agentList; }
  const std::vector<std::shared_ptr<TaskListModel>>& tasks() const { return _taskList; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<TaskManager>& t) {
    t.Field("_trashPosition", &TaskManager::_trashPosition);
  }

 private:
  // Hands out the new tasks (every frame).
  void OrganizeAgents();
  // The place of the first serving point of that kind, or (0, 0, 0) when there is none yet.
  glm::vec3 FirstServerPosition(ObjectType objectType) const;
  const StationList* FindStation(int StationID) const;

  engine::Handle<engine::Transform> _trashPosition;
  std::vector<StationList> _stationList;
  std::vector<AgentList> _agentList;
  std::vector<std::shared_ptr<TaskListModel>> _taskList;
};

}  // namespace pizzeria

/*
 * Matches posted tasks with sleeping workers. Stations and workers register first; AddNewTask then
 * records a task, and Update hands it out through OrganizeAgents. TaskCompleted marks it done and
 * tells the worker, who calls RemoveTask when he goes to sleep. Board and worker share one task
 * record, so a status change on either side is seen by both.
 */
#include "game/staff/TaskManager.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace pizzeria {
namespace {

// A loading point of (0, 0, 0) means that no serving point of the kind was known
// when the task was posted.
bool IsUnknownPlace(const glm::vec3& position) {
  // Compared as squares, which saves a square root. Since the origin means unknown, a serving
  // point must not stand there: its tasks would never be handed out.
  constexpr float kTolerance = 1e-5f;
  const glm::vec3 d = position - glm::vec3(0);
  return glm::dot(d, d) < kTolerance * kTolerance;
}

}  // namespace

TaskManager* TaskManager::Instance = nullptr;

void TaskManager::Awake() {
  Instance = this;
  if (!_trashPosition) {
    engine::Log::Warning("TaskManager on " + gameObject().Path() +
                         " has no _trashPosition; trash tasks will unload at the origin");
  }
}

void TaskManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void TaskManager::Update() { OrganizeAgents(); }

int TaskManager::AddNewStation(const glm::vec3& position, StationType stationType, ObjectType objectType) {
  // The list size serves as the next id, which stays unique only while stations are never erased.
  const int id = static_cast<int>(_stationList.size());
  _stationList.push_back(StationList{id, position, stationType, objectType});
  return id;
}

void TaskManager::AddNewAgent(TaskAgent& agent) {
  // TaskAgent does not derive from Component, so this casts across to the object's other base; the
  // list needs a component for its handle, which can tell when the worker is gone.
  auto* component = dynamic_cast<engine::Component*>(&agent);
  if (!component) {
    engine::Log::Error("TaskManager: a worker that is not a component cannot be hired");
    return;
  }
  _agentList.push_back(AgentList{component});
}

const StationList* TaskManager::FindStation(int StationID) const {
  for (const StationList& station : _stationList) {
    if (station.StationID == StationID) return &station;
  }
  return nullptr;
}

glm::vec3 TaskManager::FirstServerPosition(ObjectType objectType) const {
  for (const StationList& station : _stationList) {
    if (station.StationType == StationType::Server && station.ObjectType == objectType) return station.StationPosition;
  }
  return glm::vec3(0);
}

void TaskManager::AddNewTask(int StationID, bool isTrash) {
  const bool alreadyPosted = std::any_of(_taskList.begin(), _taskList.end(),
                                         [StationID](const auto& task) { return task->StationID == StationID; });
  if (alreadyPosted) return;
  const StationList* station = FindStation(StationID);
  if (!station) {
    engine::Log::Error("TaskManager: a task was posted for the unknown station id " + std::to_string(StationID));
    return;
  }
  auto task = std::make_shared<TaskListModel>();
  task->StationID = StationID;
  if (isTrash) {
    // For trash the direction is reversed: the asking station is where to load, and the trash
    // place is where to unload.
    task->ServerStationPosition = station->StationPosition;
    task->ReceiverStationPosition = _trashPosition ? _trashPosition->position() : glm::vec3(0);
    task->ObjectType = ObjectType::Trash;
  } else {
    task->ReceiverStationPosition = station->StationPosition;
    // May be the origin when no serving point of the kind is registered yet; OrganizeAgents then
    // looks again each frame.
    task->ServerStationPosition = FirstServerPosition(station->ObjectType);
    task->ObjectType = station->ObjectType;
  }
  task->TaskStatus = TaskStatus::New;
  _taskList.push_back(std::move(task));
}

void TaskManager::OrganizeAgents() {
  // A copy: a worker taking a task may call back into the board.
  const auto tasks = _taskList;
  for (const auto& task : tasks) {
    if (task->TaskStatus != TaskStatus::New) continue;
    if (IsUnknownPlace(task->ServerStationPosition)) {
      // Handed out from the next frame on, once a serving point of the kind exists.
      task->ServerStationPosition = FirstServerPosition(task->ObjectType);
      continue;
    }
    for (const AgentList& entry : _agentList) {
      TaskAgent* agent = entry.agent();
      // The mode is read anew for each task, and taking one must move the worker out of Sleep.
      // With two new tasks and two sleepers, the first task goes to the first worker and the
      // second to the other, in the same frame.
      if (!agent || agent->CurrentMode() != NPCModes::Sleep) continue;
      agent->AssignTask(task);
      task->TaskStatus = TaskStatus::Assigned;
      task->AgentManager = entry.AgentManager;
      break;
    }
  }
}

void TaskManager::TaskCompleted(int StationID) {
  auto it = std::find_if(_taskList.begin(), _taskList.end(),
                         [StationID](const auto& task) { return task->StationID == StationID; });
  if (it == _taskList.end()) return;
  // Keeps the record alive and replaces the iterator: the worker's TaskCompleted below can go to
  // sleep at once, and its RemoveTask then erases this entry.
  const std::shared_ptr<TaskListModel> task = *it;
  if (task->TaskStatus == TaskStatus::New) {
    _taskList.erase(it);
    return;
  }
  // Has to be set before the worker is told. RemoveTask ignores tasks that are not completed, so
  // an empty-handed worker going straight to sleep would otherwise leave the record behind, and it
  // would block the station's next request.
  task->TaskStatus = TaskStatus::Completed;
  if (auto* agent = dynamic_cast<TaskAgent*>(task->AgentManager.get())) agent->TaskCompleted();
}

void TaskManager::RemoveTask(const std::shared_ptr<TaskListModel>& task) {
  auto it = std::find(_taskList.begin(), _taskList.end(), task);
  if (it != _taskList.end() && (*it)->TaskStatus == TaskStatus::Completed) _taskList.erase(it);
}

ENGINE_REGISTER_COMPONENT(TaskManager)

}  // namespace pizzeria

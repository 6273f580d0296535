#pragma once

#include <memory>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldRegistry.h"
#include "game/characters/HumanController.h"
#include "game/staff/TaskAgent.h"
#include "game/staff/TaskListModel.h"
#include "game/vocabulary/NPCModes.h"

namespace pizzeria {

class TaskManager;

// A hired waiter. It sleeps where it stands until the task board hands it a task,
// walks to the station that serves the task's kind, fills up through the ordinary
// zone exchange, walks to the station that asked, unloads and falls asleep again.
// Its body collider is on only while it stands where it was sent, so that it
// exchanges items with no station it merely walks past. Hands still full from an
// earlier task are first emptied at the bin.
class WaiterController : public HumanController, public TaskAgent {
 public:
  NPCModes NpcMode = NPCModes::Sleep;
  std::shared_ptr<TaskListModel> ActiveTaskHandler;

  // Staff features: the speed multiplier (the run animation follows it, held to
  // 0.9..1.3 so that it still looks like running) and the items carried at once.
  void UpdateSpeed(float staffSpeed);
  void UpdateCapacity(float staffCapacity);

  // TaskAgent
  NPCModes CurrentMode() const override { return NpcMode; }
  void AssignTask(std::shared_ptr<TaskListModel> task) override;
  void TaskCompleted() override;

  bool isClearanceMode() const { return _isClearanceMode; }
  const glm::vec3& firstPosition() const { return _firstPosition; }
  engine::NavMeshAgent* navMesh() const { return _navMesh.get(); }
  // Tasks this waiter saw through to their end (for the scene dump and the tests).
  int suppliesDelivered() const { return _suppliesDelivered; }
  int trashRunsDone() const { return _trashRunsDone; }

  void Awake() override;
  void Start() override;
  void Update() override;

  static void RegisterFields(engine::FieldTable<WaiterController>& t);

  static constexpr std::string_view kRunningFlag = "isRunning";
  static constexpr std::string_view kSleepingFlag = "isSleeping";
  static constexpr std::string_view kRunMultiplier = "RunMultiplier";

 private:
  void NewWorkFlow();
  void SetNewDestination(const glm::vec3& target);
  void SleepWorker();

  bool HasArrived() const;
  // Stops running and switches the body on: the zone under the waiter starts exchanging.
  void StandAndExchange();
  void SetBody(bool on);
  // Walks off with the body switched off.
  void WalkTo(const glm::vec3& target, NPCModes mode);
  glm::vec3 TrashPoint() const;
  bool IsTrashTask() const;
  void SetAnimatorBool(std::string_view name, bool value);

  engine::Handle<engine::GameObject> _zzzzzEffect;
  engine::Handle<engine::NavMeshAgent> _navMesh;
  glm::vec3 _firstPosition{0, 0, 0};
  float _navMeshSpeed = 0;
  float _animatorSpeed = 1;
  engine::Handle<engine::Collider> _characterController;
  engine::Handle<TaskManager> _taskManager;
  bool _isClearanceMode = false;
  int _suppliesDelivered = 0;
  int _trashRunsDone = 0;
  bool _warnedUnreachable = false;
};

}  // namespace pizzeria

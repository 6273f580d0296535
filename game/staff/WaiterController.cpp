/*
 * Drives a waiter as a state machine kept in NpcMode. A plain delivery runs Assigned, Take, Drop,
 * Sleep; Trash is used both for trash tasks and for emptying hands that are still full. Update
 * advances the state each frame through NewWorkFlow, while the task board steps in through
 * AssignTask and TaskCompleted, which change the same mode and task. The carried items are only
 * read here: the waiter stands with his body collider on and waits for the list to fill or empty.
 */
#include "game/staff/WaiterController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/IntRange.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/staff/TaskManager.h"

namespace pizzeria {
namespace {

constexpr float kArrivalDistance = 0.1f;
// Waiters hired at the same spot spread out by up to this much on each floor axis.
constexpr float kScatter = 1.5f;
// The run animation's pace keeps within what still looks like running.
constexpr float kSlowestRun = 0.9f;
constexpr float kFastestRun = 1.3f;

}  // namespace

void WaiterController::Awake() {
  HumanController::Awake();
  _navMesh = gameObject().GetComponent<engine::NavMeshAgent>();
  // Kept as the base for UpdateSpeed, so that raises do not pile up: with a base of 2, a factor of
  // 1.5 gives 3 and a later factor of 2 gives 4, not 6.
  if (engine::NavMeshAgent* agent = _navMesh.get()) _navMeshSpeed = agent->speed;
  if (engine::Animator* animator = _animator.get()) _animatorSpeed = animator->speed();
  // A collider already set in the scene data wins; the object's own is only the fallback.
  if (!_characterController) _characterController = gameObject().GetComponent<engine::Collider>();
  if (!_navMesh) engine::Log::Warning("Waiter " + gameObject().Path() + " has no NavMeshAgent; it will not walk");
}

void WaiterController::Start() {
  HumanController::Start();
  // Looked up in Start because the board sets Instance in its own Awake.
  _taskManager = TaskManager::Instance;
  if (TaskManager* board = _taskManager.get()) {
    board->AddNewAgent(*this);
  } else {
    engine::Log::Warning("Waiter " + gameObject().Path() + " found no task board; it will only sleep");
  }
  const float a = random().Range(-kScatter, kScatter);
  const float b = random().Range(-kScatter, kScatter);
  // Each axis draws up to 1.5 either way, so the farthest shift is about 2.1, along the diagonal.
  transform().Translate(transform().TransformDirection({a, 0, b}));
  _firstPosition = transform().position();
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->SetDestination(_firstPosition);
  SleepWorker();
}

void WaiterController::Update() {
  HumanController::Update();
  if (NpcMode != NPCModes::Sleep) {
    NewWorkFlow();
  } else if (engine::GameObject* effect = _zzzzzEffect.get()) {
    // The letters face the front of the shop, where the camera is, whichever way the sleeper turned.
    effect->transform().SetRotation(glm::quat(1, 0, 0, 0));
  }
}

void WaiterController::UpdateSpeed(float staffSpeed) {
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->speed = _navMeshSpeed * staffSpeed;
  if (engine::Animator* animator = _animator.get()) {
    // Only the animation is held in range: a factor of 2 doubles the walking speed but plays the
    // run at 1.3.
    animator->SetFloat(kRunMultiplier, std::clamp(staffSpeed, kSlowestRun, kFastestRun));
  }
}

void WaiterController::UpdateCapacity(float staffCapacity) {
  // Toward zero, held inside int: a designer's 1e10 must not overflow.
  _maxCapacity = engine::IntRange::Truncate(staffCapacity);
}

bool WaiterController::HasArrived() const {
  const engine::NavMeshAgent* agent = _navMesh.get();
  // A pending path is tested first, so a waiter who was just sent off is not taken as arrived on
  // an old distance. Without a NavMeshAgent he never arrives.
  return agent && !agent->pathPending() && agent->remainingDistance() < kArrivalDistance;
}

bool WaiterController::IsTrashTask() const {
  return ActiveTaskHandler && ActiveTaskHandler->ObjectType == ObjectType::Trash;
}

glm::vec3 WaiterController::TrashPoint() const {
  const TaskManager* board = _taskManager.get();
  const engine::Transform* point = board ? board->TrashPosition() : nullptr;
  // Falls back to the origin, as the board does for a trash task's unloading place.
  return point ? point->position() : glm::vec3(0);
}

void WaiterController::SetAnimatorBool(std::string_view name, bool value) {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(name, value);
}

void WaiterController::SetBody(bool on) {
  if (engine::Collider* body = _characterController.get()) body->SetEnabled(on);
}

// Runs again on every frame spent waiting at a point, so it must stay harmless to repeat.
void WaiterController::StandAndExchange() {
  SetAnimatorBool(kRunningFlag, false);
  SetBody(true);
}

void WaiterController::WalkTo(const glm::vec3& target, NPCModes mode) {
  // The body is off during every walk and comes on only in StandAndExchange, after arrival.
  SetBody(false);
  SetNewDestination(target);
  NpcMode = mode;
}

void WaiterController::SetNewDestination(const glm::vec3& target) {
  SetAnimatorBool(kSleepingFlag, false);
  if (engine::GameObject* effect = _zzzzzEffect.get()) effect->SetActive(false);
  engine::NavMeshAgent* agent = _navMesh.get();
  // Logged once per waiter, however many targets fail. The mode changes all the same, and the task
  // is not given back.
  if (agent && !agent->SetDestination(target) && !_warnedUnreachable) {
    _warnedUnreachable = true;
    engine::Log::Warning("Waiter " + gameObject().Path() + " cannot reach (" + std::to_string(target.x) + ", " +
                         std::to_string(target.z) + "): no walkable floor there");
  }
  SetAnimatorBool(kRunningFlag, true);
}

void WaiterController::SleepWorker() {
  if (ActiveTaskHandler) {
    // Must come before the reset, since the board finds the task by this shared pointer. It
    // removes the task only if it is completed.
    if (TaskManager* board = _taskManager.get()) board->RemoveTask(ActiveTaskHandler);
    ActiveTaskHandler.reset();
  }
  _isClearanceMode = false;
  SetBody(false);
  // His own position as the destination ends any walk still under way.
  if (engine::NavMeshAgent* agent = _navMesh.get(); agent && agent->isActiveAndEnabled()) {
    agent->SetDestination(transform().position());
  }
  SetAnimatorBool(kRunningFlag, false);
  SetAnimatorBool(kSleepingFlag, true);
  if (engine::GameObject* effect = _zzzzzEffect.get()) effect->SetActive(true);
  NpcMode = NPCModes::Sleep;
}

void WaiterController::AssignTask(std::shared_ptr<TaskListModel> task) {
  ActiveTaskHandler = std::move(task);
  if (_carryingObjectsList.empty()) {
    NpcMode = NPCModes::Assigned;
    return;
  }
  // Hands still full from a task that ended under way: empty them first.
  WalkTo(TrashPoint(), NPCModes::Trash);
  // Tells this trip from a real trash run, as both use the Trash mode: on arrival it leads on to
  // the assigned task instead of to sleep, and it is not counted.
  _isClearanceMode = true;
}

void WaiterController::NewWorkFlow() {
  // Only the Trash mode can go on without a task; the other working modes read ActiveTaskHandler,
  // so they must not be reached when it is empty.
  if (!ActiveTaskHandler && NpcMode != NPCModes::Trash) {
    SleepWorker();
    return;
  }
  switch (NpcMode) {
    case NPCModes::Assigned: WalkTo(ActiveTaskHandler->ServerStationPosition, NPCModes::Take); break;
    case NPCModes::Take:
      if (!HasArrived()) break;
      StandAndExchange();
      // A trash task takes whatever the table hands out until the board closes it.
      if (!IsTrashTask() && carriedCount() >= _maxCapacity) {
        // The capacity was truncated: 3.7 is kept as 3, so he leaves once he holds three items.
        // With fewer he waits here until more come or TaskCompleted sends him off.
        WalkTo(ActiveTaskHandler->ReceiverStationPosition, NPCModes::Drop);
      }
      break;
    case NPCModes::Drop:
      if (!HasArrived()) break;
      StandAndExchange();
      if (_carryingObjectsList.empty()) {
        ++_suppliesDelivered;
        SleepWorker();
      }
      break;
    case NPCModes::Trash:
      if (!HasArrived()) break;
      StandAndExchange();
      if (!_carryingObjectsList.empty()) break;
      if (_isClearanceMode && ActiveTaskHandler && ActiveTaskHandler->TaskStatus != TaskStatus::Completed) {
        // Cleared so that, if the task is a trash one, its later trip to the trash place counts in
        // _trashRunsDone.
        _isClearanceMode = false;
        SetBody(false);
        // No walk is started here; the next NewWorkFlow sees Assigned and sends him to the loading
        // point.
        NpcMode = NPCModes::Assigned;  // the task starts now
      } else {
        // A task closed while the hands were being emptied is not started: its
        // station has what it wanted, and a trash task would wait at a clean table.
        if (!_isClearanceMode && IsTrashTask()) ++_trashRunsDone;
        SleepWorker();
      }
      break;
    default: break;
  }
}

void WaiterController::TaskCompleted() {
  const bool carries = !_carryingObjectsList.empty();
  if (IsTrashTask()) {
    if (carries) {
      // The clearance flag is left as it is: a waiter still getting rid of older items keeps it,
      // and the trip is not counted as a trash run.
      WalkTo(TrashPoint(), NPCModes::Trash);
    } else {
      SleepWorker();
    }
    return;
  }
  switch (NpcMode) {
    case NPCModes::Take:
      if (carries) {
        // What he already holds is still delivered, even below capacity: with room for 4 and 2 in
        // hand, he brings the 2.
        WalkTo(ActiveTaskHandler->ReceiverStationPosition, NPCModes::Drop);
      } else {
        SleepWorker();
      }
      break;
    case NPCModes::Assigned:
      if (carries) {
        WalkTo(TrashPoint(), NPCModes::Trash);
      } else {
        SleepWorker();
      }
      break;
    // A waiter emptying his hands before a delivery also lands here; he finishes, and NewWorkFlow
    // then sees the completed status and lets him sleep.
    default: break;  // an unloading waiter finishes unloading
  }
}

void WaiterController::RegisterFields(engine::FieldTable<WaiterController>& t) {
  // The two counters at the end are registered without the leading underscore, so they are not
  // found under their member names.
  t.Inherit<HumanController>()
      .Field("_zzzzzEffect", &WaiterController::_zzzzzEffect)
      .Field("_navMesh", &WaiterController::_navMesh)
      .Field("_firstPosition", &WaiterController::_firstPosition)
      .Field("_navMeshSpeed", &WaiterController::_navMeshSpeed)
      .Field("_animatorSpeed", &WaiterController::_animatorSpeed)
      .Field("_characterController", &WaiterController::_characterController)
      .Field("_isClearanceMode", &WaiterController::_isClearanceMode)
      .Field("NpcMode", &WaiterController::NpcMode)
      .Field("suppliesDelivered", &WaiterController::_suppliesDelivered)
      .Field("trashRunsDone", &WaiterController::_trashRunsDone);
}

ENGINE_REGISTER_COMPONENT(WaiterController)

}  // namespace pizzeria

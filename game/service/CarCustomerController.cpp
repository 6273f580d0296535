/*
 * Runs a car as a small state machine: Queue until it reaches the head of the line, Take while
 * items arrive, Die on the way to its exit. Update steers by the rays first and then advances the
 * mode, while GetObject, called from outside, makes the step from Take to Die. The item count and
 * the overlay are kept in step until the order is full.
 */
#include "game/service/CarCustomerController.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/audio/AudioController.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "game/overlays/EmojiManager.h"
#include "game/overlays/OrderOverlayManager.h"
#include "game/service/CarRays.h"

namespace pizzeria {
namespace {

constexpr std::string_view kDriveFlag = "isDrive";
constexpr float kArrivalDistance = 0.1f;
constexpr float kEatingSeconds = 4.0f;

}  // namespace

void CarCustomerController::SetNewDestination(glm::vec3 Destination, engine::Transform* /*queueTransform*/) {
  if (engine::NavMeshAgent* agent = _navMesh.get()) {
    agent->SetIsStopped(false);
    agent->SetDestination(Destination);
  }
  SetAnimatorBool(kDriveFlag, true);
}

void CarCustomerController::UpdateSpeed() {
  // Scales the agent's present speed, so each further call multiplies the result of the one
  // before.
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->speed *= _movementSpeedMultiplier;
}

bool CarCustomerController::CarAhead() {
  return CarRays::CarAhead(gameObject(), kRayLength, hitForward, hitLeft, hitRight);
}

void CarCustomerController::Update() {
  engine::NavMeshAgent* agent = _navMesh.get();
  if (CarAhead()) {
    // The destination stays set, which is why the branch below only has to release the agent.
    if (agent) agent->SetIsStopped(true);
    SetAnimatorBool(kDriveFlag, false);
  } else if (agent && agent->isStopped() && !agent->pathPending() && agent->remainingDistance() > kArrivalDistance) {
    // The car ahead has gone and the way on is still open.
    agent->SetIsStopped(false);
    SetAnimatorBool(kDriveFlag, true);
  }

  switch (NpcMode) {
    case NPCModes::Die:
      if (HasArrived()) {
        if (LevelManager* level = _levelManager.get()) level->DestroyCarCustomer(gameObject(), customerType);
      }
      break;
    case NPCModes::Queue:
      if (!HasArrived()) break;
      SetAnimatorBool(kDriveFlag, false);
      // A car further back stays in Queue and is tested again each frame, until its position has
      // dropped to 0.
      if (QueuePosition != 0) break;
      if (OrderOverlayManager* overlays = _overlayManager.get()) {
        overlays->SetNewOverlay(_objectTypeHandler, gameObject(), _maxCapacity - _objectCount,
                                OrderOverlayManager::kEndless, OverlayType::Normal);
      }
      // Leaving Queue here means the order overlay is requested only once, and GetObject accepts
      // items from now on.
      NpcMode = NPCModes::Take;
      break;
    default: break;
  }
}

int CarCustomerController::GetObject(engine::GameObject& item) {
  // A refused item is not touched; the caller still gets the number of items open.
  if (NpcMode != NPCModes::Take || carriedCount() >= _maxCapacity) return _maxCapacity - _objectCount;

  // The item flies into the car and is parked as it lands; until then it is listed
  // as carried, so that it always belongs to one place.
  item.SetParent(&gameObject(), true);
  _carryingObjectsList.push_back(StackObject{&item});
  if (auto* itemController = item.GetComponent<ObjectController>()) {
    itemController->MoveToDestination(glm::vec3(0), glm::vec3(0), false, true);
  }
  const int before = _objectCount;
  ++_objectCount;
  OrderOverlayManager* overlays = _overlayManager.get();
  if (overlays) overlays->UpdateCount(gameObject(), _maxCapacity - _objectCount);
  // With a capacity of 3, the first item returns 3 - 0 - 1 = 2 and the second returns 1; the third
  // goes on to the departure below.
  if (_objectCount < _maxCapacity) return _maxCapacity - before - 1;

  if (AudioController* audio = AudioController::Instance) {
    audio->PlayEffect(SoundEffectName::HornShort, SoundEffectOption::Default);
  }
  if (overlays) overlays->UnsetOverlay(gameObject());
  SetNewDestination(_diePosition, nullptr);
  if (EmojiManager* emojis = _emojiManager.get()) emojis->SetNewEmoji(EmojiType::Eating, gameObject(), kEatingSeconds);
  NpcMode = NPCModes::Die;
  _objectCount = 0;
  return 0;
}

ENGINE_REGISTER_COMPONENT(CarCustomerController)

}  // namespace pizzeria

/*
 * Runs a walk-in guest as a state machine with one step per frame, chosen by NpcMode. A guest goes
 * from Queue to Take at the counter, and GetObject then fills the order and sends it either to the
 * exit or into Waiting. A table moves it on to Obey, after which it puts its items down, sits and
 * stays in ConsumeIdle until an animation event starts the way out. Drink is a separate route that
 * ends in the same idle mode. _isPayed and _isShowAngryBefore keep the order and the no-seat
 * warning from being opened again on every frame.
 */
#include "game/service/NormalCustomerController.h"

#include "engine/anim/AnimationEventRegistry.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "game/overlays/EmojiManager.h"
#include "game/overlays/OrderOverlayManager.h"
#include "game/service/TableController.h"
#include "game/stations/DrinkStationController.h"

namespace pizzeria {
namespace {

constexpr std::string_view kRunningFlag = "isRunning";
constexpr std::string_view kRunMultiplier = "RunMultiplier";
constexpr std::string_view kSitDownState = "Sit Down";
constexpr std::string_view kDrinkState = "Drink";
constexpr float kAngrySeconds = 5.0f;
// Matches the distance behind HasArrived. ObeyStep and DrinkStep compare it themselves because
// they also have work to do before arrival, once the path is ready.
constexpr float kArrivalDistance = 0.1f;

}  // namespace

// The queue offset applies only in Queue mode with a transform given. For an unrotated queue point
// at the origin, the guest with QueuePosition 2 is sent to (0, 0, 2) and the head to the point
// itself.
void NormalCustomerController::SetNewDestination(glm::vec3 Destination, engine::Transform* queueTransform) {
  glm::vec3 target = Destination;
  if (NpcMode == NPCModes::Queue && queueTransform) {
    // One world unit per place, along the queue point's forward direction.
    target += queueTransform->rotation() * glm::vec3(0, 0, 1) * static_cast<float>(QueuePosition);
  }
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->SetDestination(target);
  SetAnimatorBool(kRunningFlag, true);
}

void NormalCustomerController::UpdateSpeed() {
  // Multiplies the agent's current speed in place, so repeated calls compound: with a multiplier
  // of 2, a speed of 3 becomes 6 and then 12. That is why OnEnable restores only the animator
  // value.
  if (engine::NavMeshAgent* agent = _navMesh.get()) agent->speed *= _movementSpeedMultiplier;
  if (engine::Animator* animator = _animator.get()) animator->SetFloat(kRunMultiplier, _movementSpeedMultiplier);
}

void NormalCustomerController::OnEnable() {
  CustomerController::OnEnable();
  _isShowAngryBefore = false;
  // The animator forgets its parameters while the guest is parked; the speed is
  // multiplied into the agent once in its life, the clips' pace on every visit.
  if (engine::Animator* animator = _animator.get()) animator->SetFloat(kRunMultiplier, _movementSpeedMultiplier);
}

void NormalCustomerController::Update() {
  RaycastDetector();
  switch (NpcMode) {
    case NPCModes::Queue: QueueStep(); break;
    case NPCModes::Obey: ObeyStep(); break;
    case NPCModes::Waiting: WaitingStep(); break;
    case NPCModes::Die:
      if (HasArrived()) {
        if (LevelManager* level = _levelManager.get()) level->DestroyCustomer(gameObject(), customerType);
      }
      break;
    case NPCModes::Drink: DrinkStep(); break;
    // Take and ConsumeIdle have no step of their own: GetObject ends the first, and an animation
    // event that calls StartMovingToExit ends the second.
    default: break;
  }
}

void NormalCustomerController::QueueStep() {
  if (!HasArrived()) return;
  SetAnimatorBool(kRunningFlag, false);
  // Guests behind the head only stop running here. For the head, _isPayed makes the move to Take
  // and the opening of the overlay happen once per visit.
  if (QueuePosition != 0 || _isPayed) return;
  NpcMode = NPCModes::Take;
  if (OrderOverlayManager* overlays = _overlayManager.get()) {
    overlays->SetNewOverlay(_objectTypeHandler, gameObject(), _maxCapacity - ReceivedCount(),
                            OrderOverlayManager::kEndless, OverlayType::Normal);
  }
  _isPayed = true;
}

void NormalCustomerController::ObeyStep() {
  engine::NavMeshAgent* agent = _navMesh.get();
  if (!agent || agent->pathPending()) return;
  // Takes down the no-seat warning as soon as the path to the chair is ready, while the guest is
  // still on its way.
  if (_isShowAngryBefore) {
    if (OrderOverlayManager* overlays = _overlayManager.get()) overlays->UnsetOverlay(gameObject());
    _isShowAngryBefore = false;
  }
  if (agent->remainingDistance() >= kArrivalDistance) return;

  TableController* table = _tableHandler.get();
  // Items leave from the top of the stack, and this branch returns even after the last one. A
  // guest with three accepted items therefore puts them down in three frames and sits in the
  // fourth.
  if (!_carryingObjectsList.empty()) {
    // One item per frame onto the table; a table that refuses it keeps the guest standing.
    engine::GameObject* top = _carryingObjectsList.back().StackObjectHandler.get();
    if (!top) {
      _carryingObjectsList.pop_back();
    } else if (table && table->GetTheObject(*top, false)) {
      _carryingObjectsList.pop_back();
    }
    if (_carryingObjectsList.empty()) SetCarryingAnimation(false);
    SetAnimatorBool(kRunningFlag, false);
    return;
  }

  if (engine::Transform* chair = _chairTransform.get()) {
    transform().SetPosition(chair->position());
    transform().SetRotation(chair->rotation());
  }
  // Sitting has to start before ReadyForConsume: if this guest is the last one expected, that call
  // sets the eating trigger on it at once. Leaving Obey also ensures that the table counts the
  // guest a single time.
  if (engine::Animator* animator = _animator.get()) animator->Play(kSitDownState);
  NpcMode = NPCModes::ConsumeIdle;
  if (table) table->ReadyForConsume();
}

void NormalCustomerController::WaitingStep() {
  // WaitingStep runs every frame, so this flag limits the warning to one showing; ObeyStep or the
  // next hand-out clears it. The emoji is given five seconds, while the overlay stays until it is
  // unset.
  if (_isShowAngryBefore) return;
  if (EmojiManager* emojis = _emojiManager.get()) emojis->SetNewEmoji(EmojiType::Angry, gameObject(), kAngrySeconds);
  if (OrderOverlayManager* overlays = _overlayManager.get()) {
    overlays->SetNewOverlay(_objectTypeHandler, gameObject(), 0, OrderOverlayManager::kEndless,
                            OverlayType::NoMoreSeat);
  }
  _isShowAngryBefore = true;
}

void NormalCustomerController::DrinkStep() {
  engine::NavMeshAgent* agent = _navMesh.get();
  if (!agent || agent->pathPending()) return;
  if (OrderOverlayManager* overlays = _overlayManager.get()) overlays->UnsetOverlay(gameObject());
  if (agent->remainingDistance() >= kArrivalDistance) return;
  NpcMode = NPCModes::ConsumeIdle;
  // Here _chairTransform is the drinking spot. Only its rotation is copied, so the guest stays
  // where the agent stopped, unlike at a chair.
  if (engine::Transform* spot = _chairTransform.get()) transform().SetRotation(spot->rotation());
  SetAnimatorBool(kRunningFlag, false);
  if (engine::Animator* animator = _animator.get()) animator->Play(kDrinkState);
}

int NormalCustomerController::GetObject(engine::GameObject& item) {
  // A refusal returns before the item is reparented or listed, and reports how many items are
  // still wanted.
  if (ReceivedCount() >= _maxCapacity || NpcMode != NPCModes::Take) return _maxCapacity - ReceivedCount();

  const int before = ReceivedCount();
  engine::GameObject* area = _carryingArea.get();
  item.SetParent(area ? area : &gameObject(), true);
  _carryingObjectsList.push_back(StackObject{&item});
  if (auto* itemController = item.GetComponent<ObjectController>()) {
    // The new item is already in the list, so the count includes it: with a slot height of 0.2,
    // the first item goes to 0.2 and the second to 0.4 above the carrying area's origin.
    const float slot = itemController->ObjectBounds().size().y * ObjectHeightMultiplier();
    // A take-away order is parked as it lands; the guest leaves with the look of it.
    itemController->MoveToDestination(glm::vec3(0, 1, 0) * (slot * static_cast<float>(ReceivedCount())), glm::vec3(0),
                                      false, IsTakeAway);
  }
  SetCarryingAnimation(!IsTakeAway);
  OrderOverlayManager* overlays = _overlayManager.get();
  if (overlays) overlays->UpdateCount(gameObject(), _maxCapacity - ReceivedCount());

  // For an order of three, the first item returns 3 - 0 - 1 = 2, the second 1, and the third falls
  // through to the completion below and returns 0.
  if (ReceivedCount() < _maxCapacity) return _maxCapacity - before - 1;

  if (overlays) overlays->UnsetOverlay(gameObject());
  if (IsTakeAway) {
    // The items in flight stay listed until they are parked (see ForgetParkedItems).
    StartMovingToExit();
  } else {
    // WaitingStep shows the no-seat warning at the next Update unless a table has changed the mode
    // by then.
    NpcMode = NPCModes::Waiting;
  }
  return 0;
}

void NormalCustomerController::ActivateBottle() {
  if (engine::GameObject* bottle = _bottleObject.get()) bottle->SetActive(true);
}

void NormalCustomerController::DeactivateBottle() {
  if (engine::GameObject* bottle = _bottleObject.get()) bottle->SetActive(false);
}

void NormalCustomerController::StartDrinking() {
  if (DrinkStationController* station = _drinkStationController.get()) station->StartDrinkAnimation();
}

ENGINE_REGISTER_COMPONENT(NormalCustomerController)

}  // namespace pizzeria

// StartMovingToExit, which the clips also call, is registered with the base class.
ENGINE_REGISTER_EVENT(pizzeria::NormalCustomerController, ActivateBottle)
ENGINE_REGISTER_EVENT(pizzeria::NormalCustomerController, StartDrinking)
ENGINE_REGISTER_EVENT(pizzeria::NormalCustomerController, DeactivateBottle)

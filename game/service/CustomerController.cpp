/*
 * Holds the state and steps shared by pooled guests, leaving movement and the taking of items to
 * subclasses. Awake keeps the template's item kind and the managers, each OnEnable wipes the last
 * visit and draws a new order size, and Start records the place the guest will later leave by.
 * During a visit other classes steer the guest through NpcMode and its public links. Received
 * items are counted in two parts, the carried list and _parkedOfVisit, which must change together.
 */
#include "game/service/CustomerController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationEventRegistry.h"
#include "engine/core/Random.h"
#include "game/level/LevelManager.h"
#include "game/overlays/EmojiManager.h"
#include "game/overlays/OrderOverlayManager.h"
#include "game/service/TableController.h"
#include "game/stations/DrinkStationController.h"

namespace pizzeria {
namespace {

constexpr float kArrivalDistance = 0.1f;
constexpr int kSmallestOrder = 2;
constexpr std::string_view kEatingTrigger = "isEating";
constexpr std::string_view kStandUpTrigger = "StandUp";

}  // namespace

void CustomerController::Awake() {
  HumanController::Awake();
  // Saved before a visit can change the stack's kind, so that StartCleanVisit can restore it at
  // each hand-out.
  _templateObjectType = _activeObjectType;
  _isFirstStart = true;
  _navMesh = gameObject().GetComponent<engine::NavMeshAgent>();
  NpcMode = NPCModes::Queue;
  _emojiManager = EmojiManager::Instance;
  _overlayManager = OrderOverlayManager::Instance;
}

void CustomerController::OnEnable() {
  // The level manager is fetched before the steps below because CalculateMaxCapacity reads the
  // progress from it; without it the progress counts as 0.
  if (_isFirstStart) {
    _levelManager = LevelManager::Instance;
    _isFirstStart = false;
  }
  // Whatever a guest still held when it was parked goes back to the item pool: a
  // guest handed out holding more than its order could never be served.
  ReturnLeftoverItems();
  StartCleanVisit();
  NpcMode = NPCModes::Queue;
  // A walk-in guest opens its order only while this is false, so a guest handed out again with it
  // still set would stand at the head of the queue without ordering.
  _isPayed = false;
  _parkedOfVisit = 0;
  CalculateMaxCapacity();
}

// The list is cleared even when no level manager is found, so entries of the last visit cannot
// count towards the next order.
void CustomerController::ReturnLeftoverItems() {
  if (_carryingObjectsList.empty()) return;
  LevelManager* level = _levelManager.get();
  if (!level) level = LevelManager::Instance;
  for (const StackObject& entry : _carryingObjectsList) {
    engine::GameObject* item = entry.StackObjectHandler.get();
    if (item && level) level->DestroyObject(*item);
  }
  _carryingObjectsList.clear();
  SetCarryingAnimation(false);
}

void CustomerController::StartCleanVisit() {
  _activeObjectType = _templateObjectType;
  if (engine::GameObject* area = _carryingArea.get()) area->transform().SetLocalPosition(_firstPosOfCarryingArea);
  _tableHandler = nullptr;
  _chairTransform = nullptr;
  _drinkStationController = nullptr;
  _elapsedTimeForSwap = 0;
  _swapFrequency = 0;
}

void CustomerController::Start() {
  // Taken from the transform at start-up and not on later hand-outs; StartMovingToExit sends the
  // guest back here on every visit.
  _firstPosition = transform().position();
  UpdateSpeed();
}

void CustomerController::LateUpdate() { ForgetParkedItems(); }

void CustomerController::ForgetParkedItems() {
  // Moves entries from the list to the counter without changing their sum: with three items
  // received and one now inactive, the list keeps two, _parkedOfVisit becomes 1 and ReceivedCount
  // stays 3. Erasing without counting would make the guest appear to want more items.
  _parkedOfVisit += static_cast<int>(_carryingObjectsList.EraseIf([](const StackObject& entry) {
    const engine::GameObject* item = entry.StackObjectHandler.get();
    return !item || !item->activeSelf();
  }));
}

void CustomerController::CalculateMaxCapacity() {
  const LevelManager* level = _levelManager.get();
  const float progress = level ? level->GetProgress() : 0.0f;
  const int draw = random().Range(-2, 1);
  // Truncates towards zero before the limits apply. With progress 0.5, a limit of 10 and a draw of
  // -1, the size is 4, and a VIP gets 8. The doubling comes after the cap, so a VIP's order can
  // exceed _maxCustomerLimit.
  int size = static_cast<int>(std::trunc(progress * static_cast<float>(_maxCustomerLimit) + static_cast<float>(draw)));
  // An early order is never below two items, even for a template whose limit is lower.
  if (size < kSmallestOrder) {
    size = kSmallestOrder;
  } else if (size > _maxCustomerLimit) {
    size = _maxCustomerLimit;
  }
  _maxCapacity = customerType == CustomerType::Vip ? size * 2 : size;
}

bool CustomerController::IsCustomerReadyForOrder() const {
  return NpcMode == NPCModes::Take && _maxCapacity >= ReceivedCount();
}

void CustomerController::PaymentCompleted() { NpcMode = NPCModes::Take; }

// Does nothing here; StartMovingToExit calls it virtually and relies on a subclass to do the
// moving.
void CustomerController::SetNewDestination(glm::vec3 /*Destination*/, engine::Transform* /*queueTransform*/) {}

void CustomerController::StartConsumption() {
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger(kEatingTrigger);
  if (EmojiManager* emojis = _emojiManager.get()) {
    // The emoji is set without an end time, so it stays until EndConsumption removes it.
    emojis->SetNewEmoji(EmojiType::Eating, gameObject(), EmojiManager::kEndless);
  }
}

void CustomerController::EndConsumption() {
  if (EmojiManager* emojis = _emojiManager.get()) emojis->UnsetEmoji(gameObject());
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger(kStandUpTrigger);
}

void CustomerController::StartMovingToExit() {
  // Passing no queue transform keeps the walk-in version from adding a queue offset to the exit
  // position.
  SetNewDestination(_firstPosition, nullptr);
  NpcMode = NPCModes::Die;
}

bool CustomerController::HasArrived() const {
  const engine::NavMeshAgent* agent = _navMesh.get();
  // The pending test comes first because a remaining distance says nothing about the new
  // destination until its path is ready. A guest without an agent never counts as arrived.
  return agent && !agent->pathPending() && agent->remainingDistance() < kArrivalDistance;
}

void CustomerController::SetAnimatorBool(std::string_view name, bool value) {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(name, value);
}

void CustomerController::RegisterFields(engine::FieldTable<CustomerController>& t) {
  // The manager links, the first-start flag, the parked count and the saved template kind are not
  // registered, since Awake and OnEnable set them at run time.
  t.Inherit<HumanController>()
      .Field("_movementSpeedMultiplier", &CustomerController::_movementSpeedMultiplier)
      .Field("_maxCustomerLimit", &CustomerController::_maxCustomerLimit)
      .Field("customerType", &CustomerController::customerType)
      .Field("_navMesh", &CustomerController::_navMesh)
      .Field("_firstPosition", &CustomerController::_firstPosition)
      .Field("_isPayed", &CustomerController::_isPayed)
      .Field("_diePosition", &CustomerController::_diePosition)
      .Field("NpcMode", &CustomerController::NpcMode)
      .Field("QueuePosition", &CustomerController::QueuePosition)
      .Field("_tableHandler", &CustomerController::_tableHandler)
      .Field("_chairTransform", &CustomerController::_chairTransform)
      .Field("_drinkStationController", &CustomerController::_drinkStationController)
      .Field("_objectTypeHandler", &CustomerController::_objectTypeHandler)
      .Field("IsTakeAway", &CustomerController::IsTakeAway);
}

}  // namespace pizzeria

// Clips call these at key frames: the "StandUp" and "Drink" clips send the customer out.
ENGINE_REGISTER_EVENT(pizzeria::CustomerController, StartMovingToExit)

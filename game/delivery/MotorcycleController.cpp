/*
 * Runs the courier's visit as a small state machine. Activate resets it at the start point, Update
 * drives it to the pick-up point and opens the receiving area, and GetTheObject takes boxes there.
 * A full order and an expired timer both end in OrderCompleted, which reports to
 * UberEatsController once per visit. RouteDie then sends the courier off, and on arrival Update
 * switches the object off; enabling it again begins the next visit.
 */
#include "game/delivery/MotorcycleController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/audio/AudioController.h"
#include "game/characters/CameraController.h"
#include "game/characters/ObjectController.h"
#include "game/delivery/SliderCountdown.h"
#include "game/delivery/UberEatsController.h"
#include "game/level/LevelManager.h"
#include "game/overlays/OrderOverlayManager.h"
#include "game/service/CarCustomerController.h"
#include "game/service/CarRays.h"

namespace pizzeria {
namespace {

constexpr std::string_view kDrivingFlag = "isDriving";

}  // namespace

// The sum is cut to a whole number, then clamped: progress 0.75 with draw −2 gives 5.5, so 5
// boxes; progress 0 with draw −3 gives −3, raised to 2.
int MotorcycleController::OrderSize(float progress, int draw) {
  const int size = static_cast<int>(progress * 10.0f + static_cast<float>(draw));
  return std::clamp(size, kFewestBoxes, kMostBoxes);
}

void MotorcycleController::Awake() {
  // Both handles must be set before Activate, which warps the agent and sets the driving flag. An
  // animator assigned in the scene is kept.
  _navMesh = gameObject().GetComponent<engine::NavMeshAgent>();
  if (!_animator.get()) _animator = gameObject().GetComponent<engine::Animator>();
  // Made once more by hand at creation, as the first enabling does too.
  Activate();
}

void MotorcycleController::OnEnable() { Activate(); }

// The base start-up is skipped on purpose: nothing goes on the task board, so
// staff never bring boxes here.
void MotorcycleController::Start() {
  ReceivedProductType = ObjectType::PizzaBox;
  if (!_isReceivingStation) _isReceivingStation = true;
}

void MotorcycleController::Activate() {
  // The level manager is looked up only the first time; the two handles below are refreshed on
  // each activation.
  if (_isFirstStart) {
    _levelManager = LevelManager::Instance;
    _isFirstStart = false;
  }
  _uberEatsController = UberEatsController::instance;
  _overlayManager = OrderOverlayManager::Instance;
  if (engine::GameObject* area = _receivingArea.get()) area->SetActive(false);
  if (const engine::Transform* first = _firtPosition.get()) {
    engine::NavMeshAgent* agent = _navMesh.get();
    // Warp moves the agent together with its object; the transform is set directly only when there
    // is no agent, it is off the mesh, or it refuses.
    if (!agent || !agent->isOnNavMesh() || !agent->Warp(first->position())) {
      transform().SetPosition(first->position());
    }
    transform().SetRotation(first->rotation());
  }
  _motorMode = MotorMode::Start;
  _receivedObjectCount = 0;
  _orderEnded = false;
  const LevelManager* level = _levelManager.get();
  const float progress = level ? level->GetProgress() : 0.0f;
  // Without a level manager progress is 0, so each possible draw clamps to the smallest order of
  // 2.
  _maxCapacityForReceivingArea = OrderSize(progress, random().Range(-3, 1));
  _destinationAsked = false;
  SetDriving(true);
}

void MotorcycleController::SetDriving(bool driving) {
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kDrivingFlag, driving);
}

// A refused destination leaves the flag false, so Update asks again next frame. A missing agent or
// point returns early and leaves the flag as it was.
void MotorcycleController::AskFor(const engine::Handle<engine::Transform>& point) {
  engine::NavMeshAgent* agent = _navMesh.get();
  const engine::Transform* target = point.get();
  if (!agent || !target) return;
  agent->SetIsStopped(false);
  _destinationAsked = agent->SetDestination(target->position());
}

void MotorcycleController::ConfigureMotor(engine::Slider* slider) {
  // Only one timer may run, or an older one would end the new order early.
  if (_cooldownRoutine.IsRunning()) StopCoroutine(_cooldownRoutine);
  _cooldownRoutine = StartCoroutine(DeliveryTimer(engine::Handle<engine::Slider>(slider)));
}

engine::Routine MotorcycleController::DeliveryTimer(engine::Handle<engine::Slider> slider) {
  const SliderCountdown countdown(std::move(slider), time().time(), kOrderSeconds);
  do co_await engine::WaitForEndOfFrame();
  while (countdown.Show(time().time()));
  OrderCompleted(false);
}

void MotorcycleController::RouteDie() {
  // Update relies on this mode to retry the exit point after a refusal and to treat the next
  // arrival as the end of the visit.
  _motorMode = MotorMode::Die;
  AskFor(_diePosition);
  SetDriving(true);
  if (AudioController* audio = AudioController::Instance) {
    audio->PlayEffect(SoundEffectName::MotorGas, SoundEffectOption::Default);
  }
}

bool MotorcycleController::CarAhead() {
  return CarRays::CarAhead(gameObject(), kRayLength, hitForward, hitLeft, hitRight);
}

void MotorcycleController::Update() {
  engine::NavMeshAgent* agent = _navMesh.get();
  if (!agent) return;
  // The agent joins the mesh in its own enabling, after the activation asked nothing of it.
  if (!_destinationAsked && agent->isOnNavMesh()) {
    if (_motorMode == MotorMode::Start) AskFor(_takeawayPosition);
    if (_motorMode == MotorMode::Die) AskFor(_diePosition);
    // Without an accepted destination the remaining distance says nothing about the wanted point,
    // so the arrival test must not run.
    if (!_destinationAsked) return;
  }
  // This runs in each mode, even while parked. The other branch wakes only a stopped agent with
  // more than kArrival left, so a courier standing at its point does not play the driving
  // animation again.
  if (CarAhead()) {
    agent->SetIsStopped(true);
    SetDriving(false);
  } else if (agent->isStopped() && !agent->pathPending() && agent->remainingDistance() > kArrival) {
    agent->SetIsStopped(false);
    SetDriving(true);
  }
  // Beyond this line the agent has arrived. Start and Die each act once, since one changes the
  // mode and the other switches the object off; WaitForOrder matches neither branch.
  if (!_destinationAsked || agent->pathPending() || agent->remainingDistance() >= kArrival) return;
  if (_motorMode == MotorMode::Start) {
    if (engine::GameObject* area = _receivingArea.get()) area->SetActive(true);
    _motorMode = MotorMode::WaitForOrder;
    SetDriving(false);
    if (OrderOverlayManager* overlays = _overlayManager.get()) {
      overlays->SetNewOverlay(ObjectType::PizzaBox, gameObject(), _maxCapacityForReceivingArea - _receivedObjectCount,
                              OrderOverlayManager::kEndless, OverlayType::Normal);
    }
    if (CameraController* camera = _camera.get()) camera->FocusTrigger(transform().position(), 2, 0, 5, 0);
  } else if (_motorMode == MotorMode::Die) {
    if (UberEatsController* orders = _uberEatsController.get()) orders->ReactivateOrderCycle();
    if (const engine::Transform* first = _firtPosition.get()) {
      if (!agent->Warp(first->position())) transform().SetPosition(first->position());
    }
    // Goes last: the next enabling runs Activate, which clears the count and draws a new order
    // size.
    gameObject().SetActive(false);
  }
}

void MotorcycleController::LateUpdate() {
  // Delivered boxes belong here until they have landed and gone back to the pool.
  _receivingObjectsList.EraseIf([](const StackObject& entry) {
    const engine::GameObject* item = entry.StackObjectHandler.get();
    return !item || !item->activeSelf();
  });
}

bool MotorcycleController::GetTheObject(engine::GameObject& item, bool isMainCharacter) {
  auto* box = item.GetComponent<ObjectController>();
  if (!box || box->ProductType() != ReceivedProductType) return false;
  // Refusals come before anything is changed, so the item stays as it was when this returns false.
  if (_motorMode != MotorMode::WaitForOrder || _orderEnded || _receivedObjectCount >= _maxCapacityForReceivingArea)
    return false;
  engine::GameObject* area = _receivingStackArea.get();
  // The parent must be set before the flight starts, because the flight works in local coordinates
  // and its zero target means the stack area's origin.
  item.SetParent(area ? area : &gameObject(), true);
  _receivingObjectsList.push_back(StackObject{&item});
  box->MoveToDestination(glm::vec3(0), glm::vec3(0), isMainCharacter, true);
  // Counted at hand-over rather than on landing, so boxes still in the air cannot let the order
  // overfill.
  ++_receivedObjectCount;
  OrderOverlayManager* overlays = _overlayManager.get();
  if (overlays) overlays->UpdateCount(gameObject(), _maxCapacityForReceivingArea - _receivedObjectCount);
  if (_receivedObjectCount >= _maxCapacityForReceivingArea) {
    if (overlays) overlays->UnsetOverlay(gameObject());
    // Stopped before the order is settled; otherwise the timer would later report a failure for a
    // full order.
    if (_cooldownRoutine.IsRunning()) StopCoroutine(_cooldownRoutine);
    OrderCompleted(true);
  }
  return true;
}

void MotorcycleController::OrderCompleted(bool success) {
  if (engine::GameObject* area = _receivingArea.get()) area->SetActive(false);
  if (!success) {
    if (OrderOverlayManager* overlays = _overlayManager.get()) overlays->UnsetOverlay(gameObject());
  }
  // A second ending (the timer running out while the offer is open) pays nothing more.
  if (_orderEnded) return;
  // Set before the report, so a call that comes back here during it finds the order settled. A
  // timeout after 3 of 5 boxes reports failure with a count of 3.
  _orderEnded = true;
  if (UberEatsController* orders = _uberEatsController.get()) orders->OrderCompleted(success, _receivedObjectCount);
}

void MotorcycleController::RegisterFields(engine::FieldTable<MotorcycleController>& t) {
  t.Inherit<StationController>();
  t.Field("_animator", &MotorcycleController::_animator)
      .Field("_diePosition", &MotorcycleController::_diePosition)
      .Field("_takeawayPosition", &MotorcycleController::_takeawayPosition)
      .Field("_firtPosition", &MotorcycleController::_firtPosition)
      .Field("_camera", &MotorcycleController::_camera);
}

ENGINE_REGISTER_COMPONENT(MotorcycleController)

}  // namespace pizzeria

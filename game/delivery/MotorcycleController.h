#pragma once

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/RaycastHit.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Slider.h"
#include "game/delivery/MotorMode.h"
#include "game/stations/StationController.h"

namespace pizzeria {

class CameraController;
class OrderOverlayManager;
class UberEatsController;

// The delivery courier. Sent when the phone is answered, it drives from where it
// waits between orders to the pick-up point, asks for a number of pizza boxes that
// grows with the shop's progress, and takes them one by one. The order ends when
// every box is in or 120 s after the answer, whichever comes first; then it drives
// away. Staff never serve it: it registers nothing on the task board.
class MotorcycleController : public StationController {
 public:
  static constexpr float kOrderSeconds = 120;
  static constexpr float kArrival = 0.1f;
  static constexpr float kRayLength = 2;
  static constexpr int kFewestBoxes = 2;
  static constexpr int kMostBoxes = 16;

  // The order size for a shop progress p (0 to 1) and a draw r in {−3, ..., 0}.
  static int OrderSize(float progress, int draw);

  // Starts the delivery timer on the pointer's slider.
  void ConfigureMotor(engine::Slider* slider);
  // Drives away.
  void RouteDie();
  // Takes one pizza box while the order wants more.
  bool GetTheObject(engine::GameObject& item, bool isMainCharacter) override;
  void ApplyUpgrades() override {}

  MotorMode motorMode() const { return _motorMode; }
  int receivedObjectCount() const { return _receivedObjectCount; }
  int orderSize() const { return _maxCapacityForReceivingArea; }
  bool isTimerRunning() const { return _cooldownRoutine.IsRunning(); }
  bool orderEnded() const { return _orderEnded; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;

  static void RegisterFields(engine::FieldTable<MotorcycleController>& t);

 private:
  void Activate();
  void OrderCompleted(bool success);
  // A car ahead within the ray length blocks the way.
  bool CarAhead();
  void SetDriving(bool driving);
  void AskFor(const engine::Handle<engine::Transform>& point);
  engine::Routine DeliveryTimer(engine::Handle<engine::Slider> slider);

  engine::Handle<engine::Animator> _animator;
  engine::Handle<engine::Transform> _diePosition;
  engine::Handle<engine::Transform> _takeawayPosition;
  engine::Handle<engine::Transform> _firtPosition;
  engine::RaycastHit hitForward;
  engine::RaycastHit hitLeft;
  engine::RaycastHit hitRight;
  engine::Handle<engine::NavMeshAgent> _navMesh;
  engine::Handle<CameraController> _camera;
  MotorMode _motorMode = MotorMode::Start;
  int _receivedObjectCount = 0;
  engine::Handle<UberEatsController> _uberEatsController;
  engine::Handle<OrderOverlayManager> _overlayManager;
  engine::RoutineHandle _cooldownRoutine;
  bool _isFirstStart = true;
  // The agent has taken the current point as its destination.
  bool _destinationAsked = false;
  // The order has been settled with the order cycle; the courier only waits to leave.
  bool _orderEnded = false;
};

}  // namespace pizzeria

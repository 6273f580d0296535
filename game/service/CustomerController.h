#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/scene/FieldRegistry.h"
#include "game/characters/HumanController.h"
#include "game/vocabulary/CustomerType.h"
#include "game/vocabulary/NPCModes.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

class DrinkStationController;
class EmojiManager;
class OrderOverlayManager;
class TableController;

// A pooled visitor who buys: a walk-in customer or a drive-through car. It walks
// (or drives) with its navigation agent, is told where to go by its register,
// its table or the drink station, runs its own mode step every frame and returns
// itself to the pool at its exit. Each hand-out from the pool draws a new order size.
class CustomerController : public HumanController {
 public:
  // The current mode; the register, the table and the drink station set it too.
  NPCModes NpcMode = NPCModes::Queue;
  // Place in the register's queue, 0 being the head; set by the register.
  int QueuePosition = 0;
  // The table given for eating in, and the chair (or drinking spot) to go to.
  engine::Handle<TableController> _tableHandler;
  engine::Handle<engine::Transform> _chairTransform;
  engine::Handle<DrinkStationController> _drinkStationController;
  // The item kind ordered; set by the register.
  ObjectType _objectTypeHandler = ObjectType::Pizza;
  // The order is taken away instead of eaten at a table; set by the register.
  bool IsTakeAway = false;
  // Pools are keyed by it (template value).
  CustomerType customerType = CustomerType::Normal;

  // Items received in this visit, also those already parked as they landed (a
  // take-away order).
  int ReceivedCount() const { return carriedCount() + _parkedOfVisit; }

  // Ready for the next item: at the head of the queue with room for it.
  bool IsCustomerReadyForOrder() const;
  void PaymentCompleted();
  // Draws the order size from the level's progress: 2 early on, up to
  // `_maxCustomerLimit` near the end, twice as many for a VIP.
  void CalculateMaxCapacity();

  // Walks (or drives) to Destination; a walk-in customer in the queue stands
  // QueuePosition places behind it along queueTransform's forward direction.
  virtual void SetNewDestination(glm::vec3 Destination, engine::Transform* queueTransform);
  virtual void StartConsumption();
  virtual void EndConsumption();
  // Heads for the place it first started from and leaves there.
  virtual void StartMovingToExit();
  // Takes one item of the order; how many it still wants after this one (0 or
  // less: the order is complete). An item it refuses stays where it is.
  virtual int GetObject(engine::GameObject& item) = 0;
  virtual void UpdateSpeed() {}

  bool isPayed() const { return _isPayed; }
  const glm::vec3& firstPosition() const { return _firstPosition; }
  engine::NavMeshAgent* navMesh() const { return _navMesh.get(); }
  int maxCustomerLimit() const { return _maxCustomerLimit; }

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void LateUpdate() override;
  // A guest takes and gives items only by its own rules (its order at the register,
  // its meal at the table), never by walking through a station's zone: a guest
  // passing a dirty table would take its trash and never be served again.
  void OnTriggerEnter(engine::Collider& /*other*/) override {}
  void OnTriggerStay(engine::Collider& /*other*/) override {}
  void OnTriggerExit(engine::Collider& /*other*/) override {}

  static void RegisterFields(engine::FieldTable<CustomerController>& t);

 protected:
  // No path pending and less than 0.1 left.
  bool HasArrived() const;
  void SetAnimatorBool(std::string_view name, bool value);
  // Items that fly to be parked on arrival stay in the carried list until they
  // are parked, so that each always belongs to exactly one place; this forgets
  // the parked ones.
  void ForgetParkedItems();
  // Parks every item still carried: a guest is handed out again empty-handed.
  void ReturnLeftoverItems();
  // A guest handed out again starts as its template did: the stack's kind, the
  // carrying area's place and the links of its last visit are forgotten.
  void StartCleanVisit();

  float _movementSpeedMultiplier = 1;
  int _maxCustomerLimit = 2;
  engine::Handle<engine::NavMeshAgent> _navMesh;
  glm::vec3 _firstPosition{0, 0, 0};
  bool _isPayed = false;
  glm::vec3 _diePosition{0, 0, 0};
  engine::Handle<EmojiManager> _emojiManager;
  engine::Handle<OrderOverlayManager> _overlayManager;
  bool _isFirstStart = true;

 private:
  int _parkedOfVisit = 0;
  ObjectType _templateObjectType = ObjectType::Pizza;
};

}  // namespace pizzeria

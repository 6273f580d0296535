#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/money/MoneyController.h"
#include "game/service/ChairListModel.h"
#include "game/stations/StationController.h"

namespace pizzeria {

class CashRegisterController;

// A table for eat-in guests. The table manager gives its chairs out one guest at
// a time; once every chair is taken and every guest sits, the guests eat the items
// they put on the table, one per operation interval, each paying the level's tip
// on the table's money pile. The meal leaves one piece of trash per item; the
// table is given out again when the last piece has been taken away. Its body
// stays a trigger until no player or staff stands inside it.
class TableController : public StationController {
 public:
  // Hands out one piece of trash after a meal; none during a meal or when clean.
  engine::GameObject* SetTheObject() override;
  // Seats the register's head customer at the next free chair; the chairs still
  // free afterwards.
  int GetChair(CashRegisterController& register_);
  // A guest has put its items down and sat.
  void ReadyForConsume();

  const std::vector<ChairListModel>& chairs() const { return _chairs; }
  int activeCustomer() const { return _activeCustomer; }
  int totalCapacity() const { return _totalCapacity; }
  int readyCustomers() const { return _readyCustomers; }
  bool isStartTheConsume() const { return _isStartTheConsume; }
  int consumedFoodCount() const { return _consumedFoodCount; }
  int colliderControl() const { return _colliderControl; }
  // Items eaten here since the shop opened.
  long eatenItems() const { return _eatenItems; }
  engine::GameObject* trash() const { return _trash.get(); }
  MoneyController* moneyController() const { return _moneyController.get(); }

  // The table body that starts as a trigger and becomes solid.
  engine::Handle<engine::Collider> tableCollider;

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<TableController>& t) {
    t.Inherit<StationController>()
        .Field("_chairs", &TableController::_chairs)
        .Field("_moneyController", &TableController::_moneyController)
        .Field("_trash", &TableController::_trash)
        .Field("tableCollider", &TableController::tableCollider)
        .Field("_activeCustomer", &TableController::_activeCustomer)
        .Field("_totalCapacity", &TableController::_totalCapacity)
        .Field("_readyCustomers", &TableController::_readyCustomers)
        .Field("_isStartTheConsume", &TableController::_isStartTheConsume)
        .Field("_consumedFoodCount", &TableController::_consumedFoodCount)
        .Field("_colliderControl", &TableController::_colliderControl);
  }

 private:
  void Consume();
  void FinishConsumption();
  void ReadyForService();
  engine::Routine ChairAnimation(bool isOrganizeAnimation);
  engine::Routine ColliderTriggerControl();

  std::vector<ChairListModel> _chairs;
  engine::Handle<MoneyController> _moneyController;
  engine::Handle<engine::GameObject> _trash;
  int _activeCustomer = 0;
  int _totalCapacity = 0;
  int _readyCustomers = 0;
  bool _isStartTheConsume = false;
  int _consumedFoodCount = 0;
  int _colliderControl = 0;
  long _eatenItems = 0;
};

}  // namespace pizzeria

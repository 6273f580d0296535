/*
 * Takes a table through a cycle of seating, meal and clearing. GetChair fills the chairs in list
 * order, ReadyForConsume starts the meal when all guests sit, and Update then eats the items one
 * at a time. _consumedFoodCount links the meal to the clearing: it rises with each item eaten and
 * falls with each piece of trash handed out. When it reaches zero, the table offers itself to the
 * table manager again.
 */
#include "game/service/TableController.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/LevelManager.h"
#include "game/service/BodyOccupants.h"
#include "game/service/CashRegisterController.h"
#include "game/service/CustomerController.h"
#include "game/service/TableManager.h"

namespace pizzeria {
namespace {

constexpr double kChairTurnSeconds = 0.5;
// After a meal the chairs stand turned away by this many degrees until the table is clean.
constexpr float kChairTurnDegrees = 45.0f;

}  // namespace

void TableController::Start() {
  StationController::Start();
  if (MoneyController* pile = _moneyController.get()) {
    const LevelManager* level = _levelManager.get();
    pile->SetPrice(level ? level->Tip() : 0);
  }
  _consumedFoodCount = 0;
  _maxCapacityForServingArea = std::numeric_limits<int>::max();
  _maxCapacityForReceivingArea = std::numeric_limits<int>::max();
  _activeCustomer = 0;
  _totalCapacity = static_cast<int>(_chairs.size());
  for (ChairListModel& chair : _chairs) {
    // Stored before any chair animation runs, because both directions of ChairAnimation are
    // computed from this rest angle.
    if (engine::Transform* seat = chair.ChairTransform.get()) chair.FirstRotation = seat->localEulerAngles();
  }
  // Must follow the set-up above: the manager may call GetChair from within AddNewTable, and that
  // needs the chair count and _activeCustomer.
  if (TableManager* tables = TableManager::Instance) tables->AddNewTable(*this);
  StartCoroutine(ColliderTriggerControl());
}

void TableController::Update() {
  if (_isStartTheConsume) Consume();
}

// ---- seating ----

int TableController::GetChair(CashRegisterController& register_) {
  // _activeCustomer is both the number of chairs given out and the index of the next free one.
  if (_activeCustomer >= _totalCapacity) return 0;
  ChairListModel& chair = _chairs[static_cast<std::size_t>(_activeCustomer)];
  CustomerController* customer = register_.AvailableTableAlert();
  chair.CustomerController = customer;
  // Without a guest the chair stays free and the count is unchanged. With four chairs and one
  // taken, this returns 3, while seating a guest returns 4 - 1 - 1 = 2.
  if (!customer) return _totalCapacity - _activeCustomer;

  customer->_tableHandler = this;
  customer->_chairTransform = chair.ChairTransform;
  engine::Transform* seat = chair.ChairTransform.get();
  customer->SetNewDestination(seat ? seat->position() : transform().position(), nullptr);
  customer->NpcMode = NPCModes::Obey;
  const int before = _activeCustomer;
  ++_activeCustomer;
  return _totalCapacity - before - 1;
}

void TableController::ReadyForConsume() {
  ++_readyCustomers;
  // Compared with the number of chairs, not with the guests seated so far, so three guests at a
  // table for four keep waiting.
  if (_readyCustomers != _totalCapacity) return;
  // Nobody eats before the last chair is filled and its guest sits.
  _isStartTheConsume = true;
  for (ChairListModel& chair : _chairs) {
    if (CustomerController* guest = chair.CustomerController.get()) guest->StartConsumption();
  }
}

// ---- the meal ----

void TableController::Consume() {
  _elapsedTime += static_cast<float>(time().deltaTime());
  // The timer returns to zero only when an item is eaten. With an interval of 2, an item eaten at
  // second 10 is followed by the next at about 12, and the last item by one more interval before
  // the meal ends. Missing entries and failed removals leave the timer full, so the next frame
  // goes on without a new wait.
  if (_elapsedTime < _operationSpeed) return;
  if (_receivingObjectsList.empty()) {
    FinishConsumption();
    return;
  }
  engine::GameObject* item = _receivingObjectsList.back().StackObjectHandler.get();
  if (!item) {
    // Gone while it lay on the table: nothing was eaten.
    _receivingObjectsList.pop_back();
    return;
  }
  LevelManager* level = _levelManager.get();
  if (!level || !level->DestroyObject(*item)) return;  // tried again next frame
  _elapsedTime = 0;
  // Each item eaten adds one piece of trash for SetTheObject to hand out; entries that vanished
  // add none.
  ++_consumedFoodCount;
  ++_eatenItems;
  _receivingObjectsList.pop_back();
  if (MoneyController* pile = _moneyController.get()) pile->MoneyEarned(1);
}

void TableController::FinishConsumption() {
  _isStartTheConsume = false;
  for (ChairListModel& chair : _chairs) {
    // Guests are told to stand up before their handles are dropped, since the chair list is the
    // table's only link to them.
    if (CustomerController* guest = chair.CustomerController.get()) guest->EndConsumption();
    chair.CustomerController = nullptr;
  }
  _receivingObjectsList.clear();
  // The counters are reset for the next party here, but the table gets no new guests until
  // ReadyForService returns it to the manager.
  _activeCustomer = 0;
  _readyCustomers = 0;
  if (engine::GameObject* dirt = _trash.get()) dirt->SetActive(true);
  CreateNewTask(true);
  StartCoroutine(ChairAnimation(false));
}

engine::GameObject* TableController::SetTheObject() {
  // The meal flag is needed because _consumedFoodCount already rises while the guests are eating.
  if (_isStartTheConsume || _consumedFoodCount <= 0) return nullptr;
  LevelManager* level = _levelManager.get();
  // Checked before the count is lowered, so that a call without a level manager does not use up a
  // piece of trash.
  if (!level) return nullptr;
  --_consumedFoodCount;
  engine::GameObject* area = _servingStackArea.get();
  engine::GameObject* trash = level->InstantiateNewObject(ObjectType::Trash, (area ? *area : gameObject()).transform());
  if (_consumedFoodCount == 0) ReadyForService();
  return trash;
}

void TableController::ReadyForService() {
  if (engine::GameObject* dirt = _trash.get()) dirt->SetActive(false);
  _consumedFoodCount = 0;
  StartCoroutine(ChairAnimation(true));
  // The manager can seat a waiting guest during this call, which relies on FinishConsumption
  // having reset the counters.
  if (TableManager* tables = TableManager::Instance) tables->AddNewTable(*this);
  TaskCompleted();
}

engine::Routine TableController::ChairAnimation(bool isOrganizeAnimation) {
  const double start = time().time();
  while (time().time() - start < kChairTurnSeconds) {
    const float t = std::clamp(static_cast<float>((time().time() - start) / kChairTurnSeconds), 0.0f, 1.0f);
    for (ChairListModel& chair : _chairs) {
      engine::Transform* seat = chair.ChairTransform.get();
      if (!seat) continue;
      // Angles are worked out from FirstRotation rather than from the current pose, so repeated
      // meals cannot add up a drift. For a rest angle of 90, the turned angle is 135; after 0.25
      // seconds t is 0.5, which gives 112.5 in either direction.
      const float turned = chair.FirstRotation.y + kChairTurnDegrees;
      const float y = isOrganizeAnimation ? turned + (chair.FirstRotation.y - turned) * t
                                          : chair.FirstRotation.y + (turned - chair.FirstRotation.y) * t;
      seat->SetLocalEulerAngles({chair.FirstRotation.x, y, chair.FirstRotation.z});
    }
    co_await engine::NextFrame();
  }
}

// ---- the body ----

engine::Routine TableController::ColliderTriggerControl() {
  // The collider is a registered field here, not one looked up in Start.
  return TurnSolidWhenEmpty(tableCollider, _colliderControl);
}

void TableController::OnTriggerEnter(engine::Collider& other) { CountOccupantEntering(other, _colliderControl); }

void TableController::OnTriggerExit(engine::Collider& other) {
  CountOccupantLeaving(other, _colliderControl, tableCollider);
}

ENGINE_REGISTER_COMPONENT(TableController)

}  // namespace pizzeria

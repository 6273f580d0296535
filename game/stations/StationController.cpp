/*
 * Common base of the stations: it keeps a serving stack that carriers take from, a receiving stack
 * they fill, and the timer, capacities and upgrades that derived stations run by. Start prepares
 * these and registers the station's points on the task board; the receiving id later names the
 * station in CreateNewTask and TaskCompleted. Derived stations add items through
 * ProduceServedItem, SetTheObject hands the last one out, and GetTheObject takes a delivered one
 * in and closes an open task.
 */
#include "game/stations/StationController.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/characters/ObjectController.h"
#include "game/characters/SlotHeight.h"
#include "game/level/LevelManager.h"
#include "game/staff/TaskManager.h"
#include "game/stations/UpgradeManager.h"

namespace pizzeria {
namespace {

// Toward zero, held inside the range of int (a designer's 1e10 must not overflow).
int TruncateToInt(double value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it and for
  // values outside int.
  if (std::isnan(value)) return 0;
  constexpr double kLowest = std::numeric_limits<int>::min();
  constexpr double kHighest = std::numeric_limits<int>::max();
  if (value <= kLowest) return std::numeric_limits<int>::min();
  if (value >= kHighest) return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(value));
}

}  // namespace

void StationController::Start() {
  if (engine::GameObject* sign = _maxWarning.get()) sign->SetActive(false);
  if (engine::GameObject* effect = _upgradeEffect.get()) effect->SetActive(false);
  // ApplyUpgrades reads _levelManager, so it is set first. The timer comes after the upgrades so
  // that it holds the upgraded interval, which makes a first item due at once unless a derived
  // Start changes it.
  _levelManager = LevelManager::Instance;
  ApplyUpgrades();
  _elapsedTime = _operationSpeed;
  if (_isServingStation) _servingStationID = RegisterPoint(_servingArea, true);
  if (_isReceivingStation) _receivingStationID = RegisterPoint(_receivingArea, false);
}

int StationController::RegisterPoint(const engine::Handle<engine::GameObject>& area, bool serving) const {
  TaskManager* board = TaskManager::Instance;
  if (!board) return -1;
  engine::GameObject* point = area.get();
  if (!point) {
    engine::Log::Warning("Station " + gameObject().Path() + " has no " + (serving ? "_servingArea" : "_receivingArea") +
                         "; staff are sent to the station itself");
    point = &gameObject();
  }
  return serving ? board->AddNewStation(point->transform().position(), StationType::Server, ServedProductType)
                 : board->AddNewStation(point->transform().position(), StationType::Receiver, ReceivedProductType);
}

void StationController::ApplyUpgrades() {
  if (_alias.empty()) return;
  LevelManager* level = _levelManager.get();
  if (!level) return;
  const UpgradableObject record = level->GetUpgradableObjectData(_alias);
  if (record.level <= 0) return;
  const UpgradeManager* pad = _upgradeManager.get();
  const int sold = pad ? static_cast<int>(pad->levels().size()) : 0;
  if (record.level > sold) {
    engine::Log::Error("Station " + gameObject().Path() + " (\"" + _alias + "\") has " + std::to_string(record.level) +
                       " levels bought but its pad sells " + std::to_string(sold) + "; the missing ones are skipped");
  }
  // Bought levels are replayed in order, since the result depends on it: 5 seconds, +1, then * 0.5
  // gives 3, the other way round 3.5. A missing pad makes sold 0, so the loop body never touches
  // the null pointer.
  for (int i = 0; i < record.level && i < sold; ++i) {
    for (const Upgrades& entry : pad->levels()[static_cast<std::size_t>(i)].upgrades) ApplyUpgrade(entry);
  }
}

void StationController::ApplyUpgrade(const Upgrades& entry) {
  switch (entry.UpgradeParameter) {
    case UpgradeParameters::Price: UpdatePrice(entry.UpgradaType, entry.UpgradeRate); break;
    case UpgradeParameters::Speed: UpdateSpeed(entry.UpgradaType, entry.UpgradeRate); break;
    case UpgradeParameters::Stack: UpdateStack(entry.UpgradaType, entry.UpgradeRate); break;
    case UpgradeParameters::Staff: UpgradeStaff(); break;
    case UpgradeParameters::Unlock: break;  // the pad itself unlocks the station
    case UpgradeParameters::Oven: UpgradeOven(TruncateToInt(entry.UpgradeRate)); break;
  }
}

// _operationSpeed is the number of seconds between items, so smaller is faster: 4 with a Rate of
// 0.5 becomes 2.
void StationController::UpdateSpeed(UpgradeTypes upgradeType, float rate) {
  PlayUpgradeEffect();
  switch (upgradeType) {
    case UpgradeTypes::Value: _operationSpeed = rate; break;
    case UpgradeTypes::FixedIncreament: _operationSpeed += rate; break;
    case UpgradeTypes::Rate: _operationSpeed *= rate; break;
  }
}

void StationController::UpdateStack(UpgradeTypes upgradeType, float rate) {
  PlayUpgradeEffect();
  switch (upgradeType) {
    case UpgradeTypes::Value: _maxCapacityForServingArea = TruncateToInt(rate); break;
    case UpgradeTypes::FixedIncreament:
      // The increment is truncated before the sum: 4 with 1.9 becomes 5. Summing in double lets
      // TruncateToInt hold a result beyond int instead of overflowing. Rate truncates the product:
      // 5 * 1.5 = 7.5 becomes 7.
      _maxCapacityForServingArea = TruncateToInt(static_cast<double>(_maxCapacityForServingArea) + TruncateToInt(rate));
      break;
    case UpgradeTypes::Rate:
      _maxCapacityForServingArea = TruncateToInt(static_cast<double>(_maxCapacityForServingArea) * rate);
      break;
  }
}

// The base changes nothing for price, staff or oven and only plays the effect; KitchenController
// overrides UpgradeOven to switch its model.
void StationController::UpdatePrice(UpgradeTypes /*upgradeType*/, float /*rate*/) { PlayUpgradeEffect(); }
void StationController::UpgradeStaff() { PlayUpgradeEffect(); }
void StationController::UpgradeOven(int /*level*/) { PlayUpgradeEffect(); }

void StationController::PlayUpgradeEffect() {
  engine::GameObject* effect = _upgradeEffect.get();
  if (!effect) return;
  effect->SetActive(true);
  // Clearing and rewinding before Play restarts the burst when another upgrade comes while the
  // last one is still showing.
  for (engine::ParticleSystem* particles : effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    particles->Clear();
    particles->Simulate(0);
    particles->Play();
  }
}

// Takes the item stacked last. Its slot is removed even if the handle finds no object any more;
// the caller then gets null, as for an empty stack.
engine::GameObject* StationController::SetTheObject() {
  if (!_isServingStation || _servingObjectsList.empty()) return nullptr;
  engine::GameObject* item = _servingObjectsList.back().StackObjectHandler.get();
  _servingObjectsList.pop_back();
  return item;
}

// The refusals come before the first change, so on false the item, the stack and the task are
// untouched. The first item accepted closes the open task, even if there is room for more.
bool StationController::GetTheObject(engine::GameObject& item, bool isMainCharacter) {
  auto* itemController = item.GetComponent<ObjectController>();
  if (!itemController || itemController->ProductType() != ReceivedProductType) return false;
  if (!_isReceivingStation || !CapacityCheckerForReceivingArea()) return false;
  if (_hasActiveTask) {
    _hasActiveTask = false;
    TaskCompleted();
  }
  _receivingObjectsList.push_back(StackObject{&item});
  engine::GameObject* area = _receivingStackArea.get();
  item.SetParent(area ? area : &gameObject(), true);
  // The new item is already counted, so the first one lands one slot above zero: with a slot of
  // 0.2 the third goes to 0.6.
  const float slot = itemController->ObjectBounds().size().y * ObjectHeightMultiplier(true);
  itemController->MoveToDestination(glm::vec3(0, 1, 0) * (slot * static_cast<float>(_receivingObjectsList.size())),
                                    glm::vec3(0), isMainCharacter, false);
  return true;
}

bool StationController::CapacityCheckerForReceivingArea() const {
  return static_cast<int>(_receivingObjectsList.size()) < _maxCapacityForReceivingArea;
}

// _hasActiveTask is left to the caller, as in PackingTableController; unless it is set,
// GetTheObject does not close the task.
void StationController::CreateNewTask(bool isTrash) {
  if (TaskManager* board = TaskManager::Instance) board->AddNewTask(_receivingStationID, isTrash);
}

void StationController::TaskCompleted() {
  if (TaskManager* board = TaskManager::Instance) board->TaskCompleted(_receivingStationID);
}

float StationController::ObjectHeightMultiplier(bool isReceived) const {
  return SlotHeight::Multiplier(isReceived ? ReceivedProductType : ServedProductType);
}

bool StationController::IsServingStackFull() const { return servingCount() >= _maxCapacityForServingArea; }

void StationController::SetMaxWarning(bool shown) {
  if (engine::GameObject* sign = _maxWarning.get()) sign->SetActive(shown);
}

// Capacity is not checked here, so callers test IsServingStackFull first. With a height of 0.3 and
// a multiplier of 1, the third item rises 0.9 when no slot is skipped and 0.6 when one is. On null
// the list is unchanged; without a mesh renderer the height is 0 and the item is not raised.
engine::GameObject* StationController::ProduceServedItem(int skippedSlots) {
  LevelManager* level = _levelManager.get();
  if (!level) return nullptr;
  engine::GameObject* area = _servingStackArea.get();
  engine::GameObject* item = level->InstantiateNewObject(ServedProductType, (area ? *area : gameObject()).transform());
  if (!item) return nullptr;
  _servingObjectsList.push_back(StackObject{item});
  const auto* renderer = item->GetComponentInChildren<engine::MeshRenderer>();
  const float height = renderer ? renderer->bounds().size().y : 0.0f;
  engine::Transform& pose = item->transform();
  const int slots = servingCount() - skippedSlots;
  pose.Translate(pose.up() * (static_cast<float>(slots) * height * ObjectHeightMultiplier(false)));
  return item;
}

// Start keeps the registered stacks and task flag as they are but overwrites _elapsedTime.
void StationController::RegisterFields(engine::FieldTable<StationController>& t) {
  t.Field("_alias", &StationController::_alias)
      .Field("_upgradeManager", &StationController::_upgradeManager)
      .Field("_operationSpeed", &StationController::_operationSpeed)
      .Field("_maxCapacityForServingArea", &StationController::_maxCapacityForServingArea)
      .Field("_maxCapacityForReceivingArea", &StationController::_maxCapacityForReceivingArea)
      .Field("_servingStackArea", &StationController::_servingStackArea)
      .Field("_receivingStackArea", &StationController::_receivingStackArea)
      .Field("_servingArea", &StationController::_servingArea)
      .Field("_receivingArea", &StationController::_receivingArea)
      .Field("_isServingStation", &StationController::_isServingStation)
      .Field("_isReceivingStation", &StationController::_isReceivingStation)
      .Field("_maxWarning", &StationController::_maxWarning)
      .Field("_upgradeEffect", &StationController::_upgradeEffect)
      .Field("ServedProductType", &StationController::ServedProductType)
      .Field("ReceivedProductType", &StationController::ReceivedProductType)
      .Field("_servingObjectsList", &StationController::_servingObjectsList)
      .Field("_receivingObjectsList", &StationController::_receivingObjectsList)
      .Field("_elapsedTime", &StationController::_elapsedTime)
      .Field("_hasActiveTask", &StationController::_hasActiveTask);
}

}  // namespace pizzeria

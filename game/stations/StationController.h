#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/characters/ItemStack.h"
#include "game/stations/UpgradeTypes.h"
#include "game/stations/Upgrades.h"
#include "game/vocabulary/ObjectType.h"
#include "game/vocabulary/StackObject.h"

namespace pizzeria {

class LevelManager;
class UpgradeManager;

// The base of every place that hands items out or takes them in: kitchen, packing
// table, dessert and drink desks, registers, tables, the trash bin, the delivery
// motorcycle. It owns a serving stack (carriers take from its top) and a receiving
// stack (carriers drop onto it), registers both sides on the task board, re-applies
// the levels bought on its pad when the shop starts, and offers the hooks through
// which upgrades change it.
class StationController : public engine::Component {
 public:
  ObjectType ServedProductType = ObjectType::Pizza;
  ObjectType ReceivedProductType = ObjectType::Pizza;

  // The start hook: hides the signs, re-applies bought levels, primes the timer
  // and registers the station's points on the task board.
  void Start() override;
  // Re-applies every entry of the levels bought before this shop was entered.
  virtual void ApplyUpgrades();
  // Hands one item to a carrier (the top serving item), or none.
  virtual engine::GameObject* SetTheObject();
  // Takes one item from a carrier; false (the item stays with the carrier) for a
  // kind it does not receive, when it receives nothing, or when it is full.
  virtual bool GetTheObject(engine::GameObject& item, bool isMainCharacter);
  virtual void UpgradeStaff();
  virtual void UpgradeOven(int level);
  virtual void UpdatePrice(UpgradeTypes upgradeType, float rate);

  // Applies one upgrade entry through the hook of its parameter (shared with the pad).
  void ApplyUpgrade(const Upgrades& entry);
  void UpdateSpeed(UpgradeTypes upgradeType, float rate);
  void UpdateStack(UpgradeTypes upgradeType, float rate);
  void PlayUpgradeEffect();

  bool CapacityCheckerForReceivingArea() const;
  // Asks the task board for a delivery to the receiving side, and tells it when one came.
  void CreateNewTask(bool isTrash);
  void TaskCompleted();
  // The slot multiplier of the received kind (true) or the served kind (false).
  float ObjectHeightMultiplier(bool isReceived) const;

  const std::string& alias() const { return _alias; }
  float operationSpeed() const { return _operationSpeed; }
  int maxCapacityForServingArea() const { return _maxCapacityForServingArea; }
  int maxCapacityForReceivingArea() const { return _maxCapacityForReceivingArea; }
  const std::vector<StackObject>& servingObjects() const { return _servingObjectsList.entries(); }
  const std::vector<StackObject>& receivingObjects() const { return _receivingObjectsList.entries(); }
  int servingStationID() const { return _servingStationID; }
  int receivingStationID() const { return _receivingStationID; }
  bool hasActiveTask() const { return _hasActiveTask; }
  bool isServingStation() const { return _isServingStation; }
  bool isReceivingStation() const { return _isReceivingStation; }
  engine::GameObject* maxWarning() const { return _maxWarning.get(); }
  engine::GameObject* upgradeEffect() const { return _upgradeEffect.get(); }

  static void RegisterFields(engine::FieldTable<StationController>& t);

 protected:
  // Makes one item of the served kind on top of the serving stack: placed at the
  // serving stack area and moved along its own up axis by as many slots as the
  // stack then holds, less `skippedSlots` (it is not parented to the area). Null
  // without a level manager.
  engine::GameObject* ProduceServedItem(int skippedSlots);
  bool IsServingStackFull() const;
  int servingCount() const { return static_cast<int>(_servingObjectsList.size()); }
  void SetMaxWarning(bool shown);

  // Key of the station's saved pad record; empty: the station has no upgrades.
  std::string _alias;
  engine::Handle<UpgradeManager> _upgradeManager;
  // Seconds per item of a producing station; lower is faster.
  float _operationSpeed = 1;
  int _maxCapacityForServingArea = 0;
  int _maxCapacityForReceivingArea = 0;
  engine::Handle<engine::GameObject> _servingStackArea;
  engine::Handle<engine::GameObject> _receivingStackArea;
  // Where staff stand to take and to drop; registered on the task board.
  engine::Handle<engine::GameObject> _servingArea;
  engine::Handle<engine::GameObject> _receivingArea;
  bool _isServingStation = false;
  bool _isReceivingStation = false;
  engine::Handle<engine::GameObject> _maxWarning;
  engine::Handle<engine::GameObject> _upgradeEffect;
  ItemStack _servingObjectsList{this};
  ItemStack _receivingObjectsList{this};
  int _servingStationID = -1;
  int _receivingStationID = -1;
  float _elapsedTime = 0;
  bool _hasActiveTask = false;
  engine::Handle<LevelManager> _levelManager;

 private:
  int RegisterPoint(const engine::Handle<engine::GameObject>& area, bool serving) const;
};

}  // namespace pizzeria

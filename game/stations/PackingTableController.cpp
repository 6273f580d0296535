#include "game/stations/PackingTableController.h"

#include "engine/core/Time.h"
#include "game/level/LevelManager.h"

namespace pizzeria {

void PackingTableController::Update() {
  // The timer is reset only when a box is made: after waiting for pizzas, the next
  // box comes on the first frame one is there.
  _elapsedTime += static_cast<float>(time().deltaTime());
  if (_elapsedTime < _operationSpeed) return;

  if (_receivingObjectsList.empty()) {
    if (_hasActiveTask) return;
    CreateNewTask(false);
    _hasActiveTask = true;
    SetPacking(false);
    return;
  }
  if (IsServingStackFull()) {
    SetPacking(false);
    return;
  }
  LevelManager* level = _levelManager.get();
  if (!level) return;
  SetPacking(true);
  if (engine::GameObject* pizza = _receivingObjectsList.back().StackObjectHandler.get()) level->DestroyObject(*pizza);
  _receivingObjectsList.pop_back();
  _elapsedTime = 0;
  ProduceServedItem(0);
}

void PackingTableController::SetPacking(bool packing) {
  if (engine::Animator* animator = _npcAnimator.get()) animator->SetBool(kPackingFlag, packing);
}

ENGINE_REGISTER_COMPONENT(PackingTableController)

}  // namespace pizzeria

#include "game/stations/KitchenController.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace pizzeria {
namespace {

// The kitchen warms up for two seconds before its first pizza.
constexpr float kWarmUpSeconds = 2.0f;

}  // namespace

void KitchenController::Start() {
  UpgradeOven(0);
  StationController::Start();
  _elapsedTime = -kWarmUpSeconds;
}

void KitchenController::Update() {
  // The timer runs on while the stack is full, so a freed slot is refilled at once.
  _elapsedTime += static_cast<float>(time().deltaTime());
  if (engine::GameObject* sign = maxWarning(); sign && sign->activeSelf() && !IsServingStackFull()) {
    sign->SetActive(false);
  }
  if (_elapsedTime < _operationSpeed || IsServingStackFull()) return;
  _elapsedTime = 0;
  ProduceServedItem(0);
  if (IsServingStackFull()) SetMaxWarning(true);
}

void KitchenController::UpgradeOven(int level) {
  PlayUpgradeEffect();
  if (_ovens.empty()) return;
  _activeOvenIndex = std::clamp(level, 0, static_cast<int>(_ovens.size()) - 1);
  for (std::size_t i = 0; i < _ovens.size(); ++i) {
    if (engine::GameObject* oven = _ovens[i].get()) oven->SetActive(static_cast<int>(i) == _activeOvenIndex);
  }
}

ENGINE_REGISTER_COMPONENT(KitchenController)

}  // namespace pizzeria

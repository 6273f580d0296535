#include "game/money/MoneyController.h"

#include "game/level/LevelManager.h"

namespace pizzeria {

void MoneyController::MoneyEarned(int Count) {
  const LevelManager* level = LevelManager::Instance;
  const int profitUp = level ? static_cast<int>(level->PlayerProfitUp()) : 0;
  _earnedMoney += Count * (_price + profitUp);
}

void MoneyController::RegisterFields(engine::FieldTable<MoneyController>& t) {
  t.Field("_moneyObjects", &MoneyController::_moneyObjects);
  t.Field("_moneyObjectTransform", &MoneyController::_moneyObjectTransform);
  t.Field("_animationHandler", &MoneyController::_animationHandler);
  t.Field("_animationDuration", &MoneyController::_animationDuration);
  t.Field("_isFirstMoney", &MoneyController::_isFirstMoney);
}

ENGINE_REGISTER_COMPONENT(MoneyController)

}  // namespace pizzeria

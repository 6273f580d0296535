/*
 * Writes the player's coins to the local save and the HUD together, while reads go straight to the
 * save. The setter keeps a clamped copy in the field, updates the HUD text if there is one, then
 * saves.
 */
#include "game/boot/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/persistence/DatabaseController.h"
#include "game/ui/UIManager.h"

namespace pizzeria {

int GameManager::PlayerMoney() const { return DatabaseController::GetDataFromLocal<int>("playerMoney"); }

void GameManager::PlayerMoney(int value) {
  playerMoney = std::max(0, value);
  if (UIManager* ui = uiManager.get()) {
    if (engine::Text* text = ui->playerMoneyBar.text.get()) text->SetText(std::to_string(playerMoney));
  }
  // A failed save is only logged; by then the field and the HUD already hold the new amount.
  if (!DatabaseController::SetDataInLocal("playerMoney", playerMoney)) {
    engine::Log::Error("Error occured while player money is being saved");
  }
}

void GameManager::RegisterFields(engine::FieldTable<GameManager>& t) {
  t.Field("uiManager", &GameManager::uiManager).Field("playerMoney", &GameManager::playerMoney);
}

ENGINE_REGISTER_COMPONENT(GameManager)

}  // namespace pizzeria

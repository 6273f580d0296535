#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

class UIManager;

// The player's coins as the save file keeps them, for the HUD.
class GameManager : public engine::Component {
 public:
  engine::Handle<UIManager> uiManager;
  // The last value written through PlayerMoney; the save file is the truth.
  int playerMoney = 0;

  // The coins saved under "playerMoney".
  int PlayerMoney() const;
  // Stores the coins (never below 0), shows them in digits in the HUD's coin text
  // and saves them.
  void PlayerMoney(int value);

  static void RegisterFields(engine::FieldTable<GameManager>& t);
};

}  // namespace pizzeria

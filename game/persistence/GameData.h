#pragma once

#include <optional>
#include <string>

#include "game/persistence/BonusFirstUseControl.h"
#include "game/persistence/LevelModel.h"

namespace pizzeria {

// The whole save file. Keys missing from a file keep these defaults.
struct GameData {
  // Set by the ad system at its first start: the game has been started before.
  bool isFirstLogin = false;
  int dataVersion = 0;
  // The player's coins, never negative.
  int playerMoney = 0;
  // Written at creation; nothing reads it.
  int playerLevel = 0;
  // The push-messaging token last received; none until one arrives.
  std::optional<std::string> pushToken;
  // The shop scene opened at the next start.
  std::string activeScene = "level-1";
  bool musicActive = true;
  bool soundEffectActive = true;
  bool hapticEffectActive = true;
  LevelDictionary levels;
  BonusFirstUseControl bonusFirstUseControl;

  template <class Self, class Visit>
  static void ForEachField(Self& self, Visit&& visit) {
    visit("isFirstLogin", self.isFirstLogin);
    visit("dataVersion", self.dataVersion);
    visit("playerMoney", self.playerMoney);
    visit("playerLevel", self.playerLevel);
    visit("pushToken", self.pushToken);
    visit("activeScene", self.activeScene);
    visit("musicActive", self.musicActive);
    visit("soundEffectActive", self.soundEffectActive);
    visit("hapticEffectActive", self.hapticEffectActive);
    visit("levels", self.levels);
    visit("bonusFirstUseControl", self.bonusFirstUseControl);
  }

  friend bool operator==(const GameData&, const GameData&) = default;
};

}  // namespace pizzeria

#pragma once

#include <optional>
#include <string>

#include "game/persistence/GameData.h"
#include "game/persistence/ShopProgress.h"

namespace pizzeria {

// The built-in table of the four shops, which seeds a new save file and is merged
// into files of another data version.
class GameDataHelpers {
 public:
  // Built once per process, on first use; its UpdatedDate is that moment.
  static const LevelDictionary& LevelData();

  // The save file's record with every built-in shop it lacks added and every shop
  // name brought up to date; nothing else is changed (not even dataVersion, so
  // the merge runs again at the next boot and changes nothing then).
  static GameData CompareAndCompileUserData();
  // The merge itself, on a record already read.
  static GameData MergeBuiltInLevels(GameData data);

  // The share of pCurrentLevel's upgrade pads bought, in percent (0 to 100). With a
  // next shop, a share of 80 % or more (rounded up) unlocks that shop once, and the
  // report tells whether that shop is unlocked and never played (with something of
  // this shop bought). Without level data "levels" is read from the save file.
  static ShopProgress MeasureLevelProgress(const std::string& pCurrentLevel,
                                           const std::optional<std::string>& pNextLevelName,
                                           std::optional<LevelDictionary> pLevelData);
  // The share alone.
  static float LevelProgressCalculator(const std::string& pCurrentLevel,
                                       const std::optional<std::string>& pNextLevelName,
                                       std::optional<LevelDictionary> pLevelData);
};

}  // namespace pizzeria

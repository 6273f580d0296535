#pragma once

#include <string>

#include "game/services/AchievementType.h"

namespace pizzeria {

// One achievement as the games platforms know it.
struct AchievementModel {
  std::string AndroidID;
  std::string IosID;
  pizzeria::AchievementType AchievementType = pizzeria::AchievementType::Unlock;
  int totalIncrementStepCount = 0;
  // The language package's key of its title (the toast, the achievements screen).
  std::string titleKey;
};

}  // namespace pizzeria

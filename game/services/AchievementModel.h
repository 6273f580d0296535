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
  // Shown on the unlock toast (English until the language packages carry it).
  std::string title;
};

}  // namespace pizzeria

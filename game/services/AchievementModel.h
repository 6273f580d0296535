#pragma once

#include <cstdint>
#include <string>

namespace pizzeria {

enum class AchievementType : std::int32_t {
  Unlock = 0,
  Increment = 1,
};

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

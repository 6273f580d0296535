#pragma once

#include <cstdint>

namespace pizzeria {

// How an achievement is reported: unlocked at once, or counted up in steps.
enum class AchievementType : std::int32_t {
  Unlock = 0,
  Increment = 1,
};

}  // namespace pizzeria

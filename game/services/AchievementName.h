#pragma once

#include <cstdint>

namespace pizzeria {

// The game's achievements; 0 is not used.
enum class AchievementName : std::int32_t {
  Sell100Pizzas = 1,
  Sell10000Pizzas = 2,
  Sell1000000Pizzas = 3,
  Millionaire = 4,
  LikeABee = 5,
  Welcome = 6,
  ANiceDay = 7,
  PizzaChain = 8,
};

}  // namespace pizzeria

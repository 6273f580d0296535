#pragma once

#include <glm/vec3.hpp>

#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// The player's character as the bot sees it.
struct ViewedPlayer {
  glm::vec3 position{0, 0, 0};
  int carried = 0;
  int capacity = 0;
  ObjectType kind = ObjectType::Pizza;  // of the carried stack; stale when empty
  int coins = 0;
  bool canMove = true;  // false while the camera is away on a focus
};

}  // namespace pizzeria

#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace pizzeria {

// A money pile as the bot sees it.
struct ViewedPile {
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
  int amount = 0;
};

}  // namespace pizzeria

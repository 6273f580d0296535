#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace pizzeria {

// A drink station: where the owner stands to refill it, and whether it waits for that.
struct ViewedDrinks {
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
  bool empty = false;      // the refill prompt shows
  bool refilling = false;  // the owner is filling it now
  float emptiness = 0;     // percent
};

}  // namespace pizzeria

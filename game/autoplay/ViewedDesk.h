#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace pizzeria {

// A cash register's desk, where the player stands to sell.
struct ViewedDesk {
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
  int queue = 0;          // customers waiting
  int stock = 0;          // items ready to sell
  bool attended = false;  // a cashier sells without the player
  bool paused = false;    // the head customer waits for a table: nothing sells meanwhile
  bool ordering = true;   // the head customer stands at the counter with an order
};

}  // namespace pizzeria

#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace pizzeria {

// The shop's phone orders as the bot sees them: the ringing phone and what the
// order cycle has answered and paid so far.
struct ViewedPhone {
  bool present = false;
  bool ringing = false;
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
  int answered = 0;
  int paid = 0;
  long coinsPaid = 0;
};

}  // namespace pizzeria

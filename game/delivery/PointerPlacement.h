#pragma once

#include <glm/vec2.hpp>

namespace pizzeria {

// Where the screen-edge pointer of a delivery order stands and how it is turned:
// the body's angle about the screen normal and the upright angle of its icon and
// slider, in degrees.
struct PointerPlacement {
  glm::vec2 position{0, 0};
  float bodyAngle = 0;
  float iconAngle = 0;
};

}  // namespace pizzeria

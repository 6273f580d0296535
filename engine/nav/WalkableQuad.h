#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace engine {

// The walkable top of a navigation surface in world space, corners in order
// around the quad, with the area it is made of.
struct WalkableQuad {
  std::array<glm::vec3, 4> corners{};
  int area = 0;
  FloorBounds bounds;
  float bottom = 0;
  float top = 0;
};

}  // namespace engine

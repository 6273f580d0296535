#pragma once

#include <glm/vec3.hpp>

namespace engine {

// The answer of a nearest-point query on the navigation mesh.
struct NavMeshHit {
  glm::vec3 position{0, 0, 0};
  float distance = 0;
  int mask = 0;  // the area bit of the polygon found
  bool hit = false;
};

}  // namespace engine

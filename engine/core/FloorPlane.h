#pragma once

#include <glm/glm.hpp>

namespace engine {

// The floor is the x-z plane: distances along it leave heights (y) out.
class FloorPlane {
 public:
  static glm::vec2 Offset(const glm::vec3& from, const glm::vec3& to) { return {to.x - from.x, to.z - from.z}; }
  static float Distance(const glm::vec3& a, const glm::vec3& b) { return glm::length(Offset(a, b)); }
};

}  // namespace engine

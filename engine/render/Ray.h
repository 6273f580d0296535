#pragma once

#include <cmath>
#include <optional>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

// A half line from an origin along a unit direction.
struct Ray {
  glm::vec3 origin{0, 0, 0};
  glm::vec3 direction{0, 0, 1};

  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }

  // Where the ray crosses the horizontal plane at that height (the floor is y = 0);
  // nothing when it runs parallel to the plane or away from it.
  std::optional<glm::vec3> PointAtHeight(float height) const {
    if (std::abs(direction.y) < 1e-7f) return std::nullopt;
    const float distance = (height - origin.y) / direction.y;
    if (distance < 0) return std::nullopt;
    return GetPoint(distance);
  }
};

}  // namespace engine

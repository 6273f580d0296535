/*
 * Rectangle arithmetic on the floor plane, where the y of a glm::vec2 holds the world z.
 */
#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle on the floor plane (x, z).
struct FloorBounds {
  glm::vec2 min{0, 0};
  glm::vec2 max{0, 0};

  bool Overlaps(const FloorBounds& other) const {
    // Shared edges count: x ranges 0 to 1 and 1 to 2 overlap.
    return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
  }
  FloorBounds Expanded(float margin) const { return {min - glm::vec2(margin), max + glm::vec2(margin)}; }
  void Include(const FloorBounds& other) {
    min = glm::vec2(std::min(min.x, other.min.x), std::min(min.y, other.min.y));
    max = glm::vec2(std::max(max.x, other.max.x), std::max(max.y, other.max.y));
  }
};

}  // namespace engine

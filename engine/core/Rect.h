#pragma once

#include <algorithm>

#include <glm/vec2.hpp>

namespace engine {

// An axis-aligned rectangle: its lower-left corner and its size. Screen rectangles
// are in pixels with the origin at the bottom left, like touches.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect MinMax(glm::vec2 a, glm::vec2 b) {
    const glm::vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
    const glm::vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }

  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }

  // Edges count as inside, so that a touch on a shared border hits the upper element.
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine

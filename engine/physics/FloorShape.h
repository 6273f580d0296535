#pragma once

#include <array>

#include <glm/vec2.hpp>

namespace engine {

// One convex piece of a collider's outline on the floor plane (x, z): a circle
// or a polygon of up to eight corners in counter-clockwise order. Colliders
// give their pieces in their own frame; obstacles hand them out in world space.
struct FloorShape {
  enum class Kind { Circle, Polygon };
  static constexpr int kMaxCorners = 8;

  Kind kind = Kind::Circle;
  glm::vec2 center{0, 0};  // circles
  float radius = 0;        // circles
  std::array<glm::vec2, kMaxCorners> corners{};
  int cornerCount = 0;  // polygons

  static FloorShape Circle(glm::vec2 center, float radius) {
    FloorShape shape;
    shape.center = center;
    shape.radius = radius;
    return shape;
  }
  // A rectangle of half extents (halfX, halfZ) around center, axis aligned in its frame.
  static FloorShape Box(glm::vec2 center, float halfX, float halfZ) {
    FloorShape shape;
    shape.kind = Kind::Polygon;
    shape.cornerCount = 4;
    shape.corners[0] = center + glm::vec2(-halfX, -halfZ);
    shape.corners[1] = center + glm::vec2(halfX, -halfZ);
    shape.corners[2] = center + glm::vec2(halfX, halfZ);
    shape.corners[3] = center + glm::vec2(-halfX, halfZ);
    return shape;
  }

  friend bool operator==(const FloorShape& a, const FloorShape& b) {
    if (a.kind != b.kind) return false;
    if (a.kind == Kind::Circle) return a.center == b.center && a.radius == b.radius;
    if (a.cornerCount != b.cornerCount) return false;
    for (int i = 0; i < a.cornerCount; ++i) {
      if (a.corners[i] != b.corners[i]) return false;
    }
    return true;
  }
};

}  // namespace engine

#pragma once

#include <array>

#include "engine/physics/FloorShape.h"

namespace engine {

// What a collider occupies, in its object's frame: up to three floor pieces
// (a capsule lying down is a box and two circles) and the height range it
// covers above and below the object's origin.
struct ColliderGeometry {
  static constexpr int kMaxShapes = 3;

  std::array<FloorShape, kMaxShapes> shapes{};
  int shapeCount = 0;
  float bottom = 0;  // lowest point, relative to the object's height
  float top = 0;     // highest point, relative to the object's height

  void Add(const FloorShape& shape) {
    if (shapeCount < kMaxShapes) shapes[static_cast<size_t>(shapeCount++)] = shape;
  }

  friend bool operator==(const ColliderGeometry& a, const ColliderGeometry& b) {
    if (a.shapeCount != b.shapeCount || a.bottom != b.bottom || a.top != b.top) return false;
    for (int i = 0; i < a.shapeCount; ++i) {
      if (!(a.shapes[static_cast<size_t>(i)] == b.shapes[static_cast<size_t>(i)])) return false;
    }
    return true;
  }
};

}  // namespace engine

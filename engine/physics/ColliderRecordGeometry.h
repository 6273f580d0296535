/*
 * Turns the outline that a record keeps in its body's frame into floor-plane positions and
 * rectangles, and compares records by height. WorldBounds passes the pieces through ToWorld and
 * BoundsOf and merges the results.
 */
#pragma once

#include <cmath>
#include <cstdint>

#include <box2d/b2_math.h>
#include <glm/vec2.hpp>

#include "engine/physics/ColliderRecord.h"
#include "engine/physics/FloorBounds.h"
#include "engine/physics/FloorShape.h"

namespace engine::physics_detail {

// Where a collider's record sits on the floor, shared by the parts of the physics world.

inline b2Vec2 Rotate(const glm::vec2& p, float angle) {
  // A positive angle turns x towards z: (1, 0) turned by a quarter circle becomes (0, 1).
  const float c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

inline FloorShape ToWorld(const FloorShape& shape, const glm::vec2& position, float angle) {
  FloorShape out = shape;
  auto place = [&](const glm::vec2& p) {
    const b2Vec2 r = Rotate(p, angle);
    return glm::vec2(r.x + position.x, r.y + position.y);
  };
  if (shape.kind == FloorShape::Kind::Circle) {
    out.center = place(shape.center);
  } else {
    for (int i = 0; i < shape.cornerCount; ++i) out.corners[i] = place(shape.corners[i]);
  }
  return out;
}

inline FloorBounds BoundsOf(const FloorShape& shape) {
  if (shape.kind == FloorShape::Kind::Circle) {
    return {shape.center - glm::vec2(shape.radius), shape.center + glm::vec2(shape.radius)};
  }
  FloorBounds bounds{shape.corners[0], shape.corners[0]};
  for (int i = 1; i < shape.cornerCount; ++i) bounds.Include({shape.corners[i], shape.corners[i]});
  return bounds;
}

inline FloorBounds WorldBounds(const ColliderRecord& record) {
  // Stands when the geometry has no pieces. The first piece replaces it, so the body's origin does
  // not widen an off-centre outline.
  FloorBounds bounds{record.position, record.position};
  for (int i = 0; i < record.geometry.shapeCount; ++i) {
    const FloorBounds piece = BoundsOf(ToWorld(record.geometry.shapes[i], record.position, record.angle));
    if (i == 0) {
      bounds = piece;
    } else {
      bounds.Include(piece);
    }
  }
  return bounds;
}

// Shifting by a negative count or by 32 and more is undefined, so such layers give no bit; layer 3
// gives 8.
inline std::uint32_t LayerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }

inline float Bottom(const ColliderRecord& r) { return r.height + r.geometry.bottom; }
inline float Top(const ColliderRecord& r) { return r.height + r.geometry.top; }
inline bool HeightsOverlap(const ColliderRecord& a, const ColliderRecord& b) {
  // Touching counts: 0 to 1 and 1 to 2 overlap.
  return Bottom(a) <= Top(b) && Bottom(b) <= Top(a);
}

}  // namespace engine::physics_detail

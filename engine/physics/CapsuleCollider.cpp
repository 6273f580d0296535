/*
 * Turns a capsule, scaled with its object, into floor shapes with a bottom and a top: a circle
 * when upright, a rectangle with a circle at each end when lying.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::RegisterFields(FieldTable<CapsuleCollider>& t) {
  t.Inherit<Collider>().Field("radius", &CapsuleCollider::radius);
  t.Field("height", &CapsuleCollider::height).Field("direction", &CapsuleCollider::direction);
}

ColliderGeometry CapsuleCollider::Geometry(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  const glm::vec3 offset = center * scale;
  const glm::vec2 floorOffset{offset.x, offset.z};
  ColliderGeometry geometry;
  if (direction == CapsuleDirection::X || direction == CapsuleDirection::Z) {
    const bool alongX = direction == CapsuleDirection::X;
    // The radius follows the larger of the two scales across the axis, so the cross-section stays
    // round.
    const float r = std::abs(radius) * (alongX ? std::max(s.y, s.z) : std::max(s.x, s.y));
    const float length = std::abs(height) * (alongX ? s.x : s.z);
    // Half the straight part between the end circles: a height of 2 and a radius of 0.5 leave 0.5.
    // A height of at most two radii leaves 0, and the capsule is a ball.
    const float halfSpan = std::max(0.0f, length * 0.5f - r);
    const glm::vec2 axis = alongX ? glm::vec2(1, 0) : glm::vec2(0, 1);
    if (halfSpan > 0) {
      geometry.Add(FloorShape::Box(floorOffset, alongX ? halfSpan : r, alongX ? r : halfSpan));
      geometry.Add(FloorShape::Circle(floorOffset - axis * halfSpan, r));
      geometry.Add(FloorShape::Circle(floorOffset + axis * halfSpan, r));
    } else {
      geometry.Add(FloorShape::Circle(floorOffset, r));
    }
    geometry.bottom = offset.y - r;
    geometry.top = offset.y + r;
    return geometry;
  }
  const float r = std::abs(radius) * std::max(s.x, s.z);
  // An upright capsule is never lower than a ball of its radius.
  const float halfHeight = std::max(std::abs(height) * s.y * 0.5f, r);
  geometry.Add(FloorShape::Circle(floorOffset, r));
  geometry.bottom = offset.y - halfHeight;
  geometry.top = offset.y + halfHeight;
  return geometry;
}

ENGINE_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace engine

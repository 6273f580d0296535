/*
 * Turns a sphere into the floor circle and height range that describe a collider's geometry.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::RegisterFields(FieldTable<SphereCollider>& t) {
  t.Inherit<Collider>().Field("radius", &SphereCollider::radius);
}

ColliderGeometry SphereCollider::Geometry(const glm::vec3& scale) const {
  // Sizes use the absolute scale and the offset the signed one: radius 0.5 under scale (1, -3, 2)
  // gives 1.5, while a center x of 2 under x scale -1 moves to -2.
  const glm::vec3 s = glm::abs(scale);
  const float r = std::abs(radius) * std::max({s.x, s.y, s.z});
  const glm::vec3 offset = center * scale;
  ColliderGeometry geometry;
  geometry.Add(FloorShape::Circle({offset.x, offset.z}, r));
  geometry.bottom = offset.y - r;
  geometry.top = offset.y + r;
  return geometry;
}

ENGINE_REGISTER_COMPONENT(SphereCollider)

}  // namespace engine

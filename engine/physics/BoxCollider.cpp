/*
 * Turns a box, scaled with its object, into a rectangle on the floor with a bottom and a top
 * height.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace engine {

void BoxCollider::RegisterFields(FieldTable<BoxCollider>& t) {
  t.Inherit<Collider>().Field("size", &BoxCollider::size);
}

ColliderGeometry BoxCollider::Geometry(const glm::vec3& scale) const {
  // Only the sizes lose their sign; a mirrored scale still mirrors the offset.
  const glm::vec3 half = glm::abs(size * scale) * 0.5f;
  const glm::vec3 offset = center * scale;
  ColliderGeometry geometry;
  geometry.Add(FloorShape::Box({offset.x, offset.z}, half.x, half.z));
  geometry.bottom = offset.y - half.y;
  geometry.top = offset.y + half.y;
  return geometry;
}

ENGINE_REGISTER_COMPONENT(BoxCollider)

}  // namespace engine

#pragma once

#include "engine/physics/CapsuleDirection.h"
#include "engine/physics/Collider.h"

namespace engine {

// A capsule of `radius` and total `height` around `center`. Standing up (the
// usual body of a person) its outline is a circle; lying along x or z it is a
// rounded rectangle.
class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  CapsuleDirection direction = CapsuleDirection::Y;

  ColliderGeometry Geometry(const glm::vec3& scale) const override;
  ShapeKey Key() const override { return {center, {radius, height, static_cast<float>(direction)}}; }
  static void RegisterFields(FieldTable<CapsuleCollider>& t);
};

}  // namespace engine

ENGINE_ENUM_VALUES(engine::CapsuleDirection, 0, 1, 2)

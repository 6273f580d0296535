#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere of `radius` around `center`; its outline on the floor is a circle.
// The radius grows with the largest of the object's scales.
class SphereCollider : public Collider {
 public:
  float radius = 0.5f;

  ColliderGeometry Geometry(const glm::vec3& scale) const override;
  ShapeKey Key() const override { return {center, {radius, 0, 0}}; }
  static void RegisterFields(FieldTable<SphereCollider>& t);
};

}  // namespace engine

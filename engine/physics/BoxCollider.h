#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, turned with its object about the vertical
// axis (tilts about the other axes are not followed).
class BoxCollider : public Collider {
 public:
  glm::vec3 size{1, 1, 1};

  ColliderGeometry Geometry(const glm::vec3& scale) const override;
  ShapeKey Key() const override { return {center, size}; }
  static void RegisterFields(FieldTable<BoxCollider>& t);
};

}  // namespace engine

#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Bounds.h"
#include "engine/render/PrimitiveShape.h"

namespace engine {

// A primitive as it sits in its object's local space: the shape, the box it fills
// and where that box's centre is (a pizza whose origin is at its bottom has its
// centre half its height up).
struct PrimitiveGeometry {
  PrimitiveShape shape = PrimitiveShape::Box;
  glm::vec3 size{1, 1, 1};
  glm::vec3 center{0, 0, 0};
  float cornerRadius = 0.1f;  // RoundedBox only

  // The tight axis-aligned box of the shape after `localToWorld` (rotation, non-uniform
  // scale and shear included): not the box of the rotated local box, so a turned
  // cylinder or sphere is not credited with corners it does not have.
  Bounds WorldBounds(const glm::mat4& localToWorld) const;
  Bounds LocalBounds() const { return WorldBounds(glm::mat4(1)); }

  // The farthest the shape reaches along a local direction, measured from its centre.
  float Support(const glm::vec3& direction) const;
};

}  // namespace engine

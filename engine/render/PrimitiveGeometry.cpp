#include "engine/render/PrimitiveGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

namespace engine {
namespace {

float Ellipse(float ax, float rx, float az, float rz) { return std::hypot(ax * rx, az * rz); }

}  // namespace

float PrimitiveGeometry::Support(const glm::vec3& a) const {
  const glm::vec3 h = glm::abs(size) * 0.5f;
  switch (shape) {
    case PrimitiveShape::Box: return std::abs(a.x) * h.x + std::abs(a.y) * h.y + std::abs(a.z) * h.z;
    case PrimitiveShape::Sphere: return glm::length(a * h);
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Disc: return std::abs(a.y) * h.y + Ellipse(a.x, h.x, a.z, h.z);
    case PrimitiveShape::Capsule: {
      // A segment along y swept by an ellipsoid whose y radius is the smaller of the
      // two horizontal ones, so the round ends are as high as the capsule is narrow.
      const float capRadius = std::min({h.x, h.z, h.y});
      const float segment = h.y - capRadius;
      return std::abs(a.y) * segment + glm::length(a * glm::vec3(h.x, capRadius, h.z));
    }
    case PrimitiveShape::Quad: return std::abs(a.x) * h.x + std::abs(a.y) * h.y;
    case PrimitiveShape::Plane: return std::abs(a.x) * h.x + std::abs(a.z) * h.z;
    case PrimitiveShape::Cone: return std::max(-a.y * h.y + Ellipse(a.x, h.x, a.z, h.z), a.y * h.y);
    case PrimitiveShape::Torus: {
      // The ring through the tube's middle, swept by a ball as thick as the tube.
      const float tube = h.y;
      return Ellipse(a.x, std::max(h.x - tube, 0.0f), a.z, std::max(h.z - tube, 0.0f)) + tube * glm::length(a);
    }
    case PrimitiveShape::RoundedBox: {
      const float r = std::clamp(cornerRadius, 0.0f, std::min({h.x, h.y, h.z}));
      return std::abs(a.x) * (h.x - r) + std::abs(a.y) * (h.y - r) + std::abs(a.z) * (h.z - r) + r * glm::length(a);
    }
  }
  return 0;
}

Bounds PrimitiveGeometry::WorldBounds(const glm::mat4& m) const {
  const glm::vec3 origin = glm::vec3(m * glm::vec4(center, 1));
  glm::vec3 lo, hi;
  for (int axis = 0; axis < 3; ++axis) {
    // World coordinate `axis` of a local point x is row(axis) . x + translation.
    const glm::vec3 row(m[0][axis], m[1][axis], m[2][axis]);
    hi[axis] = origin[axis] + Support(row);
    lo[axis] = origin[axis] - Support(-row);
  }
  return Bounds::FromMinMax(lo, hi);
}

}  // namespace engine

#include "engine/render/gl/ViewFrustum.h"

#include <glm/geometric.hpp>

namespace engine {

ViewFrustum ViewFrustum::From(const glm::mat4& m) {
  // Rows of the matrix: a point is inside when -w <= x, y, z <= w in clip space.
  const auto row = [&m](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
  const glm::vec4 x = row(0), y = row(1), z = row(2), w = row(3);
  ViewFrustum frustum;
  frustum.planes_ = {w + x, w - x, w + y, w - y, w + z, w - z};
  for (glm::vec4& plane : frustum.planes_) {
    const float length = glm::length(glm::vec3(plane));
    if (length > 0) plane /= length;
  }
  return frustum;
}

bool ViewFrustum::Sees(const glm::vec3& centre, float radius) const {
  for (const glm::vec4& plane : planes_) {
    if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
  }
  return true;
}

}  // namespace engine

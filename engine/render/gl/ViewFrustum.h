#pragma once

#include <array>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// The six planes of what a camera sees, taken from its view-projection matrix, so
// that things wholly outside it are not handed to the rasteriser: on the software
// renderer every vertex costs the main thread, on screen or not.
class ViewFrustum {
 public:
  static ViewFrustum From(const glm::mat4& viewProjection);

  // False only when the sphere lies wholly outside one of the planes.
  bool Sees(const glm::vec3& centre, float radius) const;

 private:
  std::array<glm::vec4, 6> planes_{};  // inside where dot(plane, (p, 1)) >= 0, normals of unit length
};

}  // namespace engine

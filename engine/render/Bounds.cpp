/*
 * Grows and tests boxes through their corners: a growth takes the outermost minimum and maximum
 * and rebuilds the centre and half sizes from them.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

void Bounds::Encapsulate(const glm::vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
  *this = FromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

// A point exactly on a face counts as inside.
bool Bounds::Contains(const glm::vec3& point) const {
  const glm::vec3 lo = min(), hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
}

// Boxes that merely touch count as meeting.
bool Bounds::Intersects(const Bounds& other) const {
  const glm::vec3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
  return lo.x <= otherHi.x && otherLo.x <= hi.x && lo.y <= otherHi.y && otherLo.y <= hi.y && lo.z <= otherHi.z &&
         otherLo.z <= hi.z;
}

}  // namespace engine

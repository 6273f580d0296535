#include "engine/render/gl/MeshKey.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

int Hundredths(float fraction, float most = 1.0f) {
  if (!std::isfinite(fraction)) return 0;
  return static_cast<int>(std::lround(std::clamp(fraction, 0.0f, most) * 100.0f));
}

}  // namespace

int MeshKey::DetailFor(float pixelRadius) {
  if (!(pixelRadius >= 16)) return 0;
  return pixelRadius < 64 ? 1 : 2;
}

MeshKey MeshKey::For(const PrimitiveGeometry& geometry, int detail) {
  MeshKey key;
  key.shape = geometry.shape;
  const bool round = geometry.shape != PrimitiveShape::Box && geometry.shape != PrimitiveShape::Quad &&
                     geometry.shape != PrimitiveShape::Plane;
  key.detail = round ? std::clamp(detail, 0, kFinest) : 0;
  const glm::vec3 h = glm::abs(geometry.size) * 0.5f;
  switch (geometry.shape) {
    case PrimitiveShape::Capsule: {
      // The round ends are as high as the capsule is narrow: their share of the half height.
      const float cap = std::min({h.x, h.z, h.y});
      key.a = h.y > 0 ? Hundredths(cap / h.y) : 100;
      break;
    }
    case PrimitiveShape::Torus: {
      // The tube's share of the ring's outer radius; a tube thicker than the ring is
      // wide closes the hole and bulges past the diameter, as the bounds say.
      const float outer = std::min(h.x, h.z);
      key.a = outer > 0 ? Hundredths(h.y / outer, 4.0f) : 100;
      break;
    }
    case PrimitiveShape::RoundedBox: {
      const float r = std::clamp(geometry.cornerRadius, 0.0f, std::min({h.x, h.y, h.z}));
      key.a = h.x > 0 ? Hundredths(r / h.x) : 0;
      key.b = h.y > 0 ? Hundredths(r / h.y) : 0;
      key.c = h.z > 0 ? Hundredths(r / h.z) : 0;
      break;
    }
    default: break;
  }
  return key;
}

}  // namespace engine

#include "engine/render/gl/ShapeMeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

using Vertex = MeshData::Vertex;
constexpr float kPi = glm::pi<float>();

// How finely round shapes are cut, by the key's level of detail: a pizza a dozen
// pixels wide needs far fewer vertices than a table across a quarter of the screen.
struct Detail {
  int segments;     // around the y axis; a multiple of four, so that the extremes are vertices
  int rings;        // from pole to pole; even, so that the equator is one
  int tube;         // around a torus's tube; a multiple of four
  int cornerSteps;  // across a rounded edge
};
constexpr Detail kDetails[ShapeMeshBuilder::kDetailLevels] = {{8, 4, 8, 1}, {12, 6, 8, 2}, {20, 10, 12, 3}};

class Builder {
 public:
  explicit Builder(const Detail& detail) : detail_(detail) {}
  const Detail& detail() const { return detail_; }

  std::uint32_t Add(glm::vec3 position, glm::vec3 normal) {
    const float length = glm::length(normal);
    mesh_.vertices.push_back({position, length > 0 ? normal / length : glm::vec3(0, 1, 0)});
    return static_cast<std::uint32_t>(mesh_.vertices.size() - 1);
  }
  // Winds the triangle so that it faces the way its normals point.
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const auto& va = mesh_.vertices[a];
    const auto& vb = mesh_.vertices[b];
    const auto& vc = mesh_.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    if (glm::dot(face, face) < 1e-14f) return;  // degenerate (a pole)
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }
  void QuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    Triangle(a, b, c);
    Triangle(a, c, d);
  }
  // A flat face of four corners with one normal.
  void Face(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 normal) {
    QuadIndices(Add(a, normal), Add(b, normal), Add(c, normal), Add(d, normal));
  }
  // A grid of rows x columns points, joined into quads.
  void Grid(int rows, int columns, std::uint32_t first) {
    for (int r = 0; r + 1 < rows; ++r) {
      for (int c = 0; c + 1 < columns; ++c) {
        const auto at = [&](int rr, int cc) { return first + static_cast<std::uint32_t>(rr * columns + cc); };
        QuadIndices(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c));
      }
    }
  }
  // A flat disc at height y facing up or down.
  void Cap(float y, float radius, bool up) {
    const glm::vec3 normal(0, up ? 1 : -1, 0);
    const std::uint32_t center = Add({0, y, 0}, normal);
    const std::uint32_t first = next();
    const int n = detail_.segments;
    for (int i = 0; i <= n; ++i) {
      const float angle = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
      Add({radius * std::cos(angle), y, radius * std::sin(angle)}, normal);
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) Triangle(center, first + i, first + i + 1);
  }
  // The index the next vertex gets.
  std::uint32_t next() const { return static_cast<std::uint32_t>(mesh_.vertices.size()); }
  MeshData Take() { return std::move(mesh_); }

 private:
  Detail detail_;
  MeshData mesh_;
};

void Box(Builder& b) {
  const float h = 0.5f;
  b.Face({h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
  b.Face({-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-1, 0, 0});
  b.Face({-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
  b.Face({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});
  b.Face({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});
  b.Face({-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
}

void Cylinder(Builder& b) {
  const int n = b.detail().segments;
  const std::uint32_t first = b.Add({0.5f, -0.5f, 0}, {1, 0, 0});
  b.Add({0.5f, 0.5f, 0}, {1, 0, 0});
  for (int i = 1; i <= n; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / n;
    const glm::vec3 normal(std::cos(angle), 0, std::sin(angle));
    b.Add({0.5f * normal.x, -0.5f, 0.5f * normal.z}, normal);
    b.Add({0.5f * normal.x, 0.5f, 0.5f * normal.z}, normal);
  }
  for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
    b.QuadIndices(first + 2 * i, first + 2 * i + 2, first + 2 * i + 3, first + 2 * i + 1);
  }
  b.Cap(0.5f, 0.5f, true);
  b.Cap(-0.5f, 0.5f, false);
}

void Ellipsoid(Builder& b, int rings, glm::vec3 radii, float lowerLift, float upperLift, int bands) {
  // Rings from the bottom pole to the top pole; the lower half is lowered by
  // lowerLift and the upper half raised by upperLift (a capsule's ends).
  const int n = b.detail().segments;
  const std::uint32_t first = b.next();
  int rows = 0;
  for (int r = 0; r <= rings; ++r) {
    const float latitude = -kPi / 2 + kPi * static_cast<float>(r) / rings;
    const bool upper = r * 2 >= rings;
    // The equator is drawn twice when the halves part, so the straight side joins them.
    const int copies = (bands > 1 && r * 2 == rings) ? 2 : 1;
    for (int copy = 0; copy < copies; ++copy) {
      const float lift = (copies == 2 ? (copy == 0 ? lowerLift : upperLift) : (upper ? upperLift : lowerLift));
      for (int i = 0; i <= n; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / n;
        const glm::vec3 unit(std::cos(latitude) * std::cos(angle), std::sin(latitude),
                             std::cos(latitude) * std::sin(angle));
        const glm::vec3 position = unit * radii + glm::vec3(0, lift, 0);
        b.Add(position, unit / radii);
      }
      ++rows;
    }
  }
  b.Grid(rows, n + 1, first);
}

void Cone(Builder& b) {
  const int n = b.detail().segments;
  for (int i = 0; i < n; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / n;
    const float a1 = 2 * kPi * static_cast<float>(i + 1) / n;
    const float mid = (a0 + a1) / 2;
    // A side of height 1 and radius 0.5 leans its normal up by 0.5 to 1.
    const auto normal = [](float angle) { return glm::vec3(std::cos(angle), 0.5f, std::sin(angle)); };
    const std::uint32_t base0 = b.Add({0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0)}, normal(a0));
    const std::uint32_t base1 = b.Add({0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1)}, normal(a1));
    const std::uint32_t tip = b.Add({0, 0.5f, 0}, normal(mid));
    b.Triangle(base0, base1, tip);
  }
  b.Cap(-0.5f, 0.5f, false);
}

void Torus(Builder& b, float tubeShare) {
  const int n = b.detail().segments;
  const int around = b.detail().tube;
  const float tube = 0.5f * std::max(tubeShare, 0.02f);
  const float ring = std::max(0.5f - tube, 0.0f);
  const std::uint32_t first = b.next();
  for (int i = 0; i <= n; ++i) {
    const float theta = 2 * kPi * static_cast<float>(i) / n;
    for (int j = 0; j <= around; ++j) {
      const float phi = 2 * kPi * static_cast<float>(j) / around;
      const float radial = ring + tube * std::cos(phi);
      const glm::vec3 position(radial * std::cos(theta), 0.5f * std::sin(phi), radial * std::sin(theta));
      const float nr = std::cos(phi) / tube;
      const float ny = std::sin(phi) / 0.5f;
      b.Add(position, {nr * std::cos(theta), ny, nr * std::sin(theta)});
    }
  }
  b.Grid(n + 1, around + 1, first);
}

// A box with rounded edges: each face is a grid whose points are pushed onto the
// corner ellipsoids (radii are fractions of each axis, so that the corners come out
// round once the mesh is stretched to its size).
void RoundedBox(Builder& b, glm::vec3 radius) {
  const int kSteps = b.detail().cornerSteps;
  const glm::vec3 inner = glm::vec3(0.5f) - radius;
  // Coordinates along one axis: dense in the round parts, none in the flat middle.
  const auto samples = [&](int axis) {
    std::vector<float> values;
    for (int k = 0; k <= kSteps; ++k) {
      values.push_back(-inner[axis] - radius[axis] * std::cos(kPi / 2 * static_cast<float>(k) / kSteps));
    }
    for (int k = 0; k <= kSteps; ++k) {
      values.push_back(inner[axis] + radius[axis] * std::sin(kPi / 2 * static_cast<float>(k) / kSteps));
    }
    return values;
  };
  for (int axis = 0; axis < 3; ++axis) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const std::vector<float> us = samples(u);
    const std::vector<float> vs = samples(v);
    for (float side : {-0.5f, 0.5f}) {
      const std::uint32_t first = b.next();
      for (float cv : vs) {
        for (float cu : us) {
          glm::vec3 p(0);
          p[axis] = side;
          p[u] = cu;
          p[v] = cv;
          const glm::vec3 core = glm::clamp(p, -inner, inner);
          const glm::vec3 out = (p - core) / radius;
          const float length = glm::length(out);
          const glm::vec3 unit = length > 0 ? out / length : glm::vec3(0);
          b.Add(core + unit * radius, unit / radius);
        }
      }
      b.Grid(static_cast<int>(vs.size()), static_cast<int>(us.size()), first);
    }
  }
}

void TwoSided(Builder& b, glm::vec3 a, glm::vec3 c, glm::vec3 d, glm::vec3 e, glm::vec3 normal) {
  b.Face(a, c, d, e, normal);
  b.Face(a, e, d, c, -normal);
}

}  // namespace

MeshData ShapeMeshBuilder::Build(const MeshKey& key) {
  Builder b(kDetails[std::clamp(key.detail, 0, kDetailLevels - 1)]);
  switch (key.shape) {
    case PrimitiveShape::Box: Box(b); break;
    case PrimitiveShape::Cylinder:
    case PrimitiveShape::Disc: Cylinder(b); break;
    case PrimitiveShape::Sphere: Ellipsoid(b, b.detail().rings, glm::vec3(0.5f), 0, 0, 1); break;
    case PrimitiveShape::Capsule: {
      // The ends' height is their share of the half height; the side joins them.
      const float cap = 0.5f * std::clamp(key.fa(), 0.01f, 1.0f);
      Ellipsoid(b, b.detail().rings, {0.5f, cap, 0.5f}, -(0.5f - cap), 0.5f - cap, 2);
      break;
    }
    case PrimitiveShape::Quad:
      TwoSided(b, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {0, 0, -1});
      break;
    case PrimitiveShape::Plane:
      TwoSided(b, {-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {0, 1, 0});
      break;
    case PrimitiveShape::Cone: Cone(b); break;
    case PrimitiveShape::Torus: Torus(b, key.fa()); break;
    case PrimitiveShape::RoundedBox: {
      const glm::vec3 radius = glm::vec3(key.fa(), key.fb(), key.fc()) * 0.5f;
      if (radius.x <= 0 || radius.y <= 0 || radius.z <= 0)
        Box(b);
      else
        RoundedBox(b, radius);
      break;
    }
  }
  return b.Take();
}

}  // namespace engine

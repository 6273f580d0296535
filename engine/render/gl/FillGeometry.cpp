/*
 * Builds the triangles that cover the filled part of a unit square, with y pointing up. Straight
 * fills are one rectangle; a radial fill is a fan around the middle whose outer points Edge puts
 * on the square's border. Area adds up the triangles of such a list.
 */
#include "engine/render/gl/FillGeometry.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

void Rectangle(std::vector<glm::vec2>& out, glm::vec2 lo, glm::vec2 hi) {
  out.insert(out.end(), {lo, {hi.x, lo.y}, hi, lo, hi, {lo.x, hi.y}});
}

// Where a ray from the middle of the square at this angle leaves it.
glm::vec2 Edge(float angle) {
  const glm::vec2 d(std::cos(angle), std::sin(angle));
  // Dividing by the larger component puts the point on the border: at 45 degrees both are about
  // 0.707, which gives the corner (1, 1).
  const float reach = std::max(std::abs(d.x), std::abs(d.y));
  return glm::vec2(0.5f) + d * (0.5f / reach);
}

}  // namespace

std::vector<glm::vec2> FillGeometry::Triangles(FillMethod method, float amount, int origin, bool clockwise) {
  std::vector<glm::vec2> out;
  const float fill = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
  switch (method) {
    case FillMethod::None: Rectangle(out, {0, 0}, {1, 1}); return out;
    case FillMethod::Horizontal:
      if (fill <= 0) return out;
      if (origin == 1)
        Rectangle(out, {1 - fill, 0}, {1, 1});
      else
        Rectangle(out, {0, 0}, {fill, 1});
      return out;
    case FillMethod::Vertical:
      if (fill <= 0) return out;
      if (origin == 1)
        Rectangle(out, {0, 1 - fill}, {1, 1});
      else
        Rectangle(out, {0, 0}, {1, fill});
      return out;
    case FillMethod::Radial360: break;
  }
  // An empty fill has to leave here, as the sweep below would be 0 and is divided by.
  if (fill <= 0) return out;
  if (fill >= 1) {
    Rectangle(out, {0, 0}, {1, 1});
    return out;
  }
  constexpr float kPi = glm::pi<float>();
  // Bottom, right, top, left.
  const float starts[4] = {-kPi / 2, 0, kPi / 2, kPi};
  const float start = starts[std::clamp(origin, 0, 3)];
  // Clockwise turns are negative: a quarter from the top (origin 2) runs from 90 degrees down to
  // 0.
  const float sweep = 2 * kPi * fill * (clockwise ? -1.0f : 1.0f);
  // Steps of at most ten degrees, with the square's corners as extra points so
  // that the edge between two points is always straight.
  std::vector<float> angles;
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / (kPi / 18))));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
  for (int k = -8; k <= 8; ++k) {
    const float corner = kPi / 4 + static_cast<float>(k) * kPi / 2;
    // The corner's share of the sweep, which works in both directions because the signs cancel.
    // Corners at either end are left out, being there already.
    const float t = (corner - start) / sweep;
    if (t > 0 && t < 1) angles.push_back(corner);
  }
  // The corners were appended last, so the angles are put back in turning order before neighbours
  // are joined.
  std::sort(angles.begin(), angles.end(), [clockwise](float a, float b) { return clockwise ? a > b : a < b; });
  const glm::vec2 middle(0.5f);
  for (size_t i = 0; i + 1 < angles.size(); ++i) {
    out.insert(out.end(), {middle, Edge(angles[i]), Edge(angles[i + 1])});
  }
  return out;
}

float FillGeometry::Area(const std::vector<glm::vec2>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const glm::vec2 a = triangles[i + 1] - triangles[i];
    const glm::vec2 b = triangles[i + 2] - triangles[i];
    // The absolute value makes the winding irrelevant, so clockwise and anticlockwise fans measure
    // alike.
    area += std::abs(a.x * b.y - a.y * b.x) / 2;
  }
  return area;
}

}  // namespace engine

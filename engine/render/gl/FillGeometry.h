#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/ui/FillMethod.h"

namespace engine {

// The part of a picture that a filled image shows, as triangles in the picture's
// own square: (0, 0) its bottom-left corner, (1, 1) its top-right. Horizontal and
// vertical fills cut the square at the fill amount from the origin edge; a radial
// fill is the pie swept from the origin side (bottom, right, top, left), clockwise
// or not, by the fill amount of a full turn. An empty fill has no triangles.
class FillGeometry {
 public:
  static std::vector<glm::vec2> Triangles(FillMethod method, float amount, int origin, bool clockwise);
  // The area the triangles cover, for checks: the fill amount for a straight fill.
  static float Area(const std::vector<glm::vec2>& triangles);
};

}  // namespace engine

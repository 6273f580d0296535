#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/scene/FieldRegistry.h"

namespace engine {

// One way a deformable primitive can change, by a weight from 0 (not at all) to 100
// (fully): at 100 the primitive's size and centre have moved by these deltas, in
// between by that share of them. A drink box whose liquid is 0.6 high and whose
// bottom stays put empties with sizeDelta (0, -0.6, 0) and centerDelta (0, -0.3, 0).
struct BlendShape {
  std::string name;
  glm::vec3 sizeDelta{0, 0, 0};
  glm::vec3 centerDelta{0, 0, 0};
  float weight = 0;

  static void RegisterFields(FieldTable<BlendShape>& t);
};

}  // namespace engine

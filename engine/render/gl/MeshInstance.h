#pragma once

#include <glm/mat4x4.hpp>

#include "engine/core/Color.h"
#include "engine/render/gl/MeshKey.h"

namespace engine {

// One thing to draw with a unit mesh: the mesh, the matrix that takes the unit
// mesh into the world (the object's matrix times the primitive's centre and
// size), its colours, and its distance from the camera (for see-through sorting).
struct MeshInstance {
  MeshKey mesh;
  glm::mat4 model{1};
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  float depth = 0;
};

}  // namespace engine

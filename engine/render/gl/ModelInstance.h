#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {

class Model;

// One primitive of a model to draw: which one, the matrix into the world, its colours,
// where its joints start in the frame's joint matrices (-1: not skinned), its two
// morph weights and its distance from the camera.
struct ModelInstance {
  const Model* model = nullptr;
  int mesh = 0;
  int primitive = 0;
  glm::mat4 world{1};
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  int firstJoint = -1;
  glm::vec2 morph{0, 0};
  float depth = 0;

  bool SameDraw(const ModelInstance& other) const {
    return model == other.model && mesh == other.mesh && primitive == other.primitive;
  }
};

}  // namespace engine

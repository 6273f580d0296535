#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

// One live particle. Position and velocity are in the effect's simulation space
// (ParticleSystem::WorldPosition gives the world point); size is a diameter in world
// units.
struct Particle {
  glm::vec3 position{0, 0, 0};
  glm::vec3 velocity{0, 0, 0};
  float startSize = 1;
  float size = 1;
  Color startColor{1, 1, 1, 1};
  Color color{1, 1, 1, 1};
  float age = 0;
  float lifetime = 1;
};

}  // namespace engine

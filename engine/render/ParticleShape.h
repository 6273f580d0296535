/*
 * Holds an emitter's shape settings and registers them as fields.
 */
#pragma once

#include <glm/vec3.hpp>

#include "engine/render/ParticleShapeType.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// The emitter's shape (see ParticleShapeType).
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 1;
  // Lean in degrees at the rim: with 25, a particle starting halfway out leans 12.5.
  float angle = 25;
  // Full edge lengths, centred on the origin.
  glm::vec3 boxSize{1, 1, 1};

  static void RegisterFields(FieldTable<ParticleShape>& t) {
    t.Field("type", &ParticleShape::type);
    t.Field("radius", &ParticleShape::radius);
    t.Field("angle", &ParticleShape::angle);
    t.Field("boxSize", &ParticleShape::boxSize);
  }
};

}  // namespace engine

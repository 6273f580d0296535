#pragma once

#include <vector>

#include "engine/render/ParticleBurst.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// How many particles an effect sends out: rateOverTime × rateOverTimeMultiplier per
// second while it plays, plus its bursts. Code turns the multiplier up and down (the
// running dust: 10 while moving, 0 at rest) and leaves the designed rate alone.
struct ParticleEmission {
  bool enabled = true;
  float rateOverTime = 10;
  float rateOverTimeMultiplier = 1;
  std::vector<ParticleBurst> bursts;

  static void RegisterFields(FieldTable<ParticleEmission>& t) {
    t.Field("enabled", &ParticleEmission::enabled);
    t.Field("rateOverTime", &ParticleEmission::rateOverTime);
    t.Field("rateOverTimeMultiplier", &ParticleEmission::rateOverTimeMultiplier);
    t.Field("bursts", &ParticleEmission::bursts);
  }
};

}  // namespace engine

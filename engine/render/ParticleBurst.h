#pragma once

#include "engine/scene/FieldRegistry.h"

namespace engine {

// A number of particles sent out at once, `time` seconds into each cycle of the effect.
struct ParticleBurst {
  float time = 0;
  int count = 10;

  static void RegisterFields(FieldTable<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time);
    t.Field("count", &ParticleBurst::count);
  }
};

}  // namespace engine

#pragma once

#include <box2d/b2_world_callbacks.h>

namespace engine {

class PhysicsSettings;

// Lets two solid Box2D fixtures collide only when their objects differ, their
// layers meet and their height ranges overlap.
class PhysicsContactFilter : public b2ContactFilter {
 public:
  explicit PhysicsContactFilter(const PhysicsSettings& settings) : settings_(settings) {}
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;

 private:
  const PhysicsSettings& settings_;
};

}  // namespace engine

#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"

namespace engine {

// The body of a walking character: an upright capsule (`radius`, `height`
// around `center`) that moves only when told to and slides along the solid
// colliders it meets. It is a mover for triggers and is never a trigger itself.
// Switching it off (SetEnabled(false)) lets it pass through everything and ends
// its trigger contacts.
class CharacterMotion : public Collider {
 public:
  float radius = 0.5f;
  float height = 2;
  // Solids whose top is at most this far above the feet are stepped over.
  float stepOffset = 0.3f;
  // The gap kept between the capsule and what it touches.
  float skinWidth = 0.01f;
  // Shorter moves are ignored.
  float minMoveDistance = 0.0f;

  CharacterMotion() { center = {0, 1, 0}; }

  // Moves by `motion` at once (x and z with collision, y as given), sliding
  // along walls; returns whether the sides touched something.
  CollisionFlags Move(const glm::vec3& motion);
  // The last move divided by the frame time it took.
  const glm::vec3& velocity() const { return velocity_; }

  ColliderGeometry Geometry(const glm::vec3& scale) const override;
  ShapeKey Key() const override { return {center, {radius, height, 0}}; }
  static void RegisterFields(FieldTable<CharacterMotion>& t);

 private:
  friend class PhysicsWorld;
  glm::vec3 velocity_{0, 0, 0};
};

}  // namespace engine

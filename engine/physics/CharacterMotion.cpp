/*
 * Describes a character's body as an upright capsule, and leaves moving it to the PhysicsWorld,
 * which gets the component itself along with the motion.
 */
#include "engine/physics/CharacterMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CharacterMotion::RegisterFields(FieldTable<CharacterMotion>& t) {
  t.Field("center", &CharacterMotion::center).Field("radius", &CharacterMotion::radius);
  t.Field("height", &CharacterMotion::height).Field("stepOffset", &CharacterMotion::stepOffset);
  t.Field("skinWidth", &CharacterMotion::skinWidth).Field("minMoveDistance", &CharacterMotion::minMoveDistance);
}

CollisionFlags CharacterMotion::Move(const glm::vec3& motion) {
  return engine().System<PhysicsWorld>().MoveCharacter(*this, motion);
}

ColliderGeometry CharacterMotion::Geometry(const glm::vec3& scale) const {
  const glm::vec3 s = glm::abs(scale);
  // The larger floor scale keeps the outline a circle under uneven scaling.
  const float r = std::abs(radius) * std::max(s.x, s.z);
  // The height includes the round ends, so it cannot fall below two radii: height 1 with radius
  // 0.8 gives a half height of 0.8.
  const float halfHeight = std::max(std::abs(height) * s.y * 0.5f, r);
  const glm::vec3 offset = center * scale;
  ColliderGeometry geometry;
  geometry.Add(FloorShape::Circle({offset.x, offset.z}, r));
  geometry.bottom = offset.y - halfHeight;
  geometry.top = offset.y + halfHeight;
  return geometry;
}

ENGINE_REGISTER_COMPONENT(CharacterMotion)

}  // namespace engine

/*
 * Decides for Box2D whether two fixtures may collide, from the collider records in their user
 * data.
 */
#include "engine/physics/PhysicsContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

bool PhysicsContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
  const auto* ra = reinterpret_cast<const ColliderRecord*>(a->GetUserData().pointer);
  const auto* rb = reinterpret_cast<const ColliderRecord*>(b->GetUserData().pointer);
  if (!ra || !rb || ra == rb) return false;
  if (&ra->collider->gameObject() == &rb->collider->gameObject()) return false;
  if (!settings_.LayersMeet(ra->layer, rb->layer)) return false;
  // The comparison is strict, so a collider standing exactly on another passes over it: a top at 1
  // and a bottom at 1 do not collide.
  return ra->height + ra->geometry.bottom < rb->height + rb->geometry.top &&
         rb->height + rb->geometry.bottom < ra->height + ra->geometry.top;
}

}  // namespace engine

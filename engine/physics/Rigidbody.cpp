/*
 * Ties a body's enabled state to the physics world, which refreshes the bodies of the object at
 * both ends.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Rigidbody::RegisterFields(FieldTable<Rigidbody>& t) {
  t.Field("bodyType", &Rigidbody::bodyType).Field("mass", &Rigidbody::mass).Field("velocity", &Rigidbody::velocity);
}

void Rigidbody::OnEnable() { engine().System<PhysicsWorld>().RefreshBodies(gameObject()); }

// Passes itself along, unlike OnEnable, and does nothing when there is no physics world to tell.
void Rigidbody::OnDisable() {
  if (PhysicsWorld* world = engine().FindSystem<PhysicsWorld>()) world->RefreshBodies(gameObject(), this);
}

ENGINE_REGISTER_COMPONENT(Rigidbody)

}  // namespace engine

/*
 * Ties a collider's enable, disable and destroy events to the physics world, whose record for it
 * is reached through `record_`.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::RegisterFields(FieldTable<Collider>& t) {
  t.Field("isTrigger", &Collider::isTrigger).Field("center", &Collider::center);
  t.Field("navigationObstacle", &Collider::navigationObstacle);
}

Rigidbody* Collider::attachedRigidbody() const {
  // A disabled Rigidbody does not end the search; the walk goes on to the parent.
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    if (Rigidbody* body = o->GetComponent<Rigidbody>(); body && body->enabled()) return body;
  }
  return nullptr;
}

FloorBounds Collider::floorBounds() const { return record_ ? record_->bounds : FloorBounds{}; }

void Collider::OnEnable() { engine().System<PhysicsWorld>().Register(*this); }

void Collider::OnDisable() {
  // FindSystem may give null, and then there is no world left to tell.
  if (PhysicsWorld* world = engine().FindSystem<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::OnDestroy() {
  if (PhysicsWorld* world = engine().FindSystem<PhysicsWorld>()) world->OnColliderDestroyed(*this);
}

}  // namespace engine

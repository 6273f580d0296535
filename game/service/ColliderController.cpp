/*
 * Passes trigger entries and exits, along with a start-up coroutine, to the occupant helpers that
 * tables use too, with _colliderControl as their common value. Start looks up the collider first
 * because the coroutine is given it.
 */
#include "game/service/ColliderController.h"

#include "engine/core/GameObject.h"
#include "game/service/BodyOccupants.h"

namespace pizzeria {

void ColliderController::Start() {
  _tableCollider = gameObject().GetComponent<engine::Collider>();
  StartCoroutine(ColliderTriggerControl());
}

engine::Routine ColliderController::ColliderTriggerControl() {
  return TurnSolidWhenEmpty(_tableCollider, _colliderControl);
}

void ColliderController::OnTriggerEnter(engine::Collider& other) { CountOccupantEntering(other, _colliderControl); }

void ColliderController::OnTriggerExit(engine::Collider& other) {
  CountOccupantLeaving(other, _colliderControl, _tableCollider);
}

ENGINE_REGISTER_COMPONENT(ColliderController)

}  // namespace pizzeria

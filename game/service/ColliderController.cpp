#include "game/service/ColliderController.h"

#include "engine/core/GameObject.h"
#include "game/service/BodyOccupants.h"

namespace pizzeria {

void ColliderController::Start() {
  _tableCollider = gameObject().GetComponent<engine::Collider>();
  StartCoroutine(ColliderTriggerControl());
}

engine::Routine ColliderController::ColliderTriggerControl() {
  co_await engine::WaitForSeconds(kFirstSolidCheckSeconds);
  while (true) {
    engine::Collider* body = _tableCollider.get();
    if (!body) co_return;
    if (_colliderControl <= 0) {
      body->isTrigger = false;
      co_return;
    }
    co_await engine::WaitForSeconds(kSolidRecheckSeconds);
  }
}

void ColliderController::OnTriggerEnter(engine::Collider& other) {
  if (IsBodyOccupant(other)) ++_colliderControl;
}

void ColliderController::OnTriggerExit(engine::Collider& other) {
  if (!IsBodyOccupant(other) || _colliderControl <= 0) return;
  --_colliderControl;
  if (_colliderControl == 0) {
    if (engine::Collider* body = _tableCollider.get()) body->isTrigger = false;
  }
}

ENGINE_REGISTER_COMPONENT(ColliderController)

}  // namespace pizzeria

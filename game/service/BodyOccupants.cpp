/*
 * Lets a trigger body turn solid by two paths over one shared count: a polling routine, and the
 * exit that brings the count to 0.
 */
#include "game/service/BodyOccupants.h"

namespace pizzeria {

engine::Routine TurnSolidWhenEmpty(engine::Handle<engine::Collider> body, const int& occupants) {
  co_await engine::WaitForSeconds(kFirstSolidCheckSeconds);
  while (true) {
    engine::Collider* collider = body.get();
    if (!collider) co_return;
    if (occupants <= 0) {
      collider->isTrigger = false;
      co_return;
    }
    co_await engine::WaitForSeconds(kSolidRecheckSeconds);
  }
}

void CountOccupantEntering(const engine::Collider& other, int& occupants) {
  if (IsBodyOccupant(other)) ++occupants;
}

void CountOccupantLeaving(const engine::Collider& other, int& occupants, engine::Handle<engine::Collider> body) {
  // An exit that was never counted stops here, so the count stays at 0 or above and the body is
  // left alone.
  if (!IsBodyOccupant(other) || occupants <= 0) return;
  --occupants;
  if (occupants == 0) {
    if (engine::Collider* collider = body.get()) collider->isTrigger = false;
  }
}

}  // namespace pizzeria

/*
 * Finds the animator once in Start, then raises its flag when the player enters and lowers it on
 * exit. Both events share one helper, so the same tag test guards both directions.
 */
#include "game/props/WallController.h"

#include "game/characters/HumanController.h"

namespace pizzeria {

void WallController::Start() { _animator = gameObject().GetComponent<engine::Animator>(); }

void WallController::OnTriggerEnter(engine::Collider& other) { SetSeeThrough(other, true); }

void WallController::OnTriggerExit(engine::Collider& other) { SetSeeThrough(other, false); }

void WallController::SetSeeThrough(engine::Collider& other, bool seeThrough) {
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kInvisibleFlag, seeThrough);
}

ENGINE_REGISTER_COMPONENT(WallController)

}  // namespace pizzeria

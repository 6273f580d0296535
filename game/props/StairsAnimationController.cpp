/*
 * Raises the start flag on the animator found in Start when the player's collider enters; it is
 * never lowered here, so later entries change nothing.
 */
#include "game/props/StairsAnimationController.h"

#include "game/characters/HumanController.h"

namespace pizzeria {

void StairsAnimationController::Start() { _animator = gameObject().GetComponent<engine::Animator>(); }

void StairsAnimationController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  if (engine::Animator* animator = _animator.get()) animator->SetBool(kStartFlag, true);
}

ENGINE_REGISTER_COMPONENT(StairsAnimationController)

}  // namespace pizzeria

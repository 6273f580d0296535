/*
 * Hands the position of the target object to the player's MainCharacter on entry; without a target
 * or that component the entry is ignored.
 */
#include "game/props/StairsController.h"

#include "game/characters/MainCharacter.h"

namespace pizzeria {

void StairsController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  const engine::GameObject* target = _targetPosition.get();
  auto* player = other.gameObject().GetComponent<MainCharacter>();
  if (!target || !player) return;
  player->ClimbTheStairs(target->transform().position());
}

ENGINE_REGISTER_COMPONENT(StairsController)

}  // namespace pizzeria

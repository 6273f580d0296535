/*
 * Takes items in, and runs the lid from the trigger zone. GetTheObject parents an item and lists
 * it in _receivingObjectsList; LateUpdate later drops it from that list once its object is gone or
 * inactive. The trigger callbacks work apart from this, sharing only the occupant test that tells
 * bodies from other colliders.
 */
#include "game/service/TrashController.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/audio/Haptics.h"
#include "game/characters/HumanController.h"
#include "game/characters/ObjectController.h"
#include "game/service/BodyOccupants.h"

namespace pizzeria {

void TrashController::Start() {
  StationController::Start();
  _audioSource = gameObject().GetComponent<engine::AudioSource>();
  // Carriers drop into it only while it says it has room: it always has.
  _maxCapacityForReceivingArea = std::numeric_limits<int>::max();
}

bool TrashController::GetTheObject(engine::GameObject& item, bool /*isMainCharacter*/) {
  // Without a receiving area the item hangs on the bin itself, so it still has a parent to move
  // towards.
  engine::GameObject* area = _receivingStackArea.get();
  item.SetParent(area ? area : &gameObject(), true);
  // Listed until it lands and is parked, so that it always belongs to one place.
  _receivingObjectsList.push_back(StackObject{&item});
  if (auto* itemController = item.GetComponent<ObjectController>()) {
    itemController->MoveToDestination(glm::vec3(0), glm::vec3(0), false, true);
  }
  return true;
}

void TrashController::LateUpdate() {
  // Nothing here is told when a flight ends; the inactive object is the signal.
  _receivingObjectsList.EraseIf([](const StackObject& entry) {
    const engine::GameObject* item = entry.StackObjectHandler.get();
    return !item || !item->activeSelf();
  });
}

void TrashController::SetLidOpen(bool open) {
  if (engine::Animator* lid = _animator.get()) lid->SetBool(kOpenFlag, open);
}

void TrashController::OnTriggerEnter(engine::Collider& other) {
  if (!IsBodyOccupant(other)) return;
  SetLidOpen(true);
  if (engine::AudioSource* sound = _audioSource.get()) sound->Play();
  // Staff get the lid and the sound; only the player's own body also triggers the haptics.
  if (other.gameObject().CompareTag(HumanController::kPlayerTag)) Haptics::NegativeEffect();
}

void TrashController::OnTriggerExit(engine::Collider& other) {
  if (IsBodyOccupant(other)) SetLidOpen(false);
}

ENGINE_REGISTER_COMPONENT(TrashController)

}  // namespace pizzeria

/*
 * Shows or hides an upgrade modal as the player enters or leaves a trigger volume. Start picks the
 * modal and its option from roomType, and both trigger events go through Display, which passes
 * them to the interface.
 */
#include "game/props/RoomColliderController.h"

#include "game/characters/HumanController.h"
#include "game/ui/UIManager.h"

namespace pizzeria {

// The handle set on this component wins; the shared instance is only the fallback.
UIManager* RoomColliderController::Interface() const {
  if (UIManager* own = uiManager.get()) return own;
  return UIManager::Instance;
}

void RoomColliderController::Start() {
  const bool staff = roomType == RoomType::Staff;
  _upgradeModalOptions = staff ? UpgradeModalOptions::Staff : UpgradeModalOptions::Player;
  // Without an interface at this point upgradeModal stays unset, and Display then ignores the
  // events.
  if (UIManager* ui = Interface()) {
    upgradeModal = staff ? ui->staffUpgradeModal.UpgradeModal : ui->playerUpgradeModal.UpgradeModal;
  }
}

void RoomColliderController::OnTriggerEnter(engine::Collider& other) { Display(other, true); }

void RoomColliderController::OnTriggerExit(engine::Collider& other) { Display(other, false); }

void RoomColliderController::Display(engine::Collider& other, bool open) {
  // Other characters' colliders also raise trigger events, so anything without the player tag is
  // dropped.
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  engine::GameObject* modal = upgradeModal.get();
  UIManager* ui = UIManager::Instance;
  if (!modal || !ui) return;
  ui->UpgradeModalDisplayHandler(open ? UpgradeModalDisplayOptions::Open : UpgradeModalDisplayOptions::Close, modal,
                                 _upgradeModalOptions);
}

void RoomColliderController::RegisterFields(engine::FieldTable<RoomColliderController>& t) {
  t.Field("roomType", &RoomColliderController::roomType).Field("uiManager", &RoomColliderController::uiManager);
}

ENGINE_REGISTER_COMPONENT(RoomColliderController)

}  // namespace pizzeria

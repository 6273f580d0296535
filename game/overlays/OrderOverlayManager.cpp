/*
 * Shows order and no-seat bubbles above targets from one shared pool. SetNewOverlay chooses the
 * template by kind, fills in picture and count for order bubbles only, and ties the element's
 * follower to the target. UpdateCount later changes the number in place, and LateUpdate expires
 * bubbles by game time.
 */
#include "game/overlays/OrderOverlayManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/characters/FollowController.h"

namespace pizzeria {

OrderOverlayManager* OrderOverlayManager::Instance = nullptr;

ENGINE_REGISTER_COMPONENT(OrderOverlayManager)

void OrderOverlayManager::Awake() { Instance = this; }

void OrderOverlayManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void OrderOverlayManager::SetNewOverlay(ObjectType overlayType, engine::GameObject& target, int count, float duration,
                                        OverlayType overlayMode) {
  engine::GameObject* parent = _parent ? &_parent->gameObject() : nullptr;
  // Every kind other than Normal uses the no-seat template.
  const engine::GameObject* original =
      overlayMode == OverlayType::Normal ? _overlayTemplate.get() : _noMoreSeatTemplate.get();
  engine::GameObject* element =
      _bubbles.Show(target, overlayMode, original, parent, static_cast<float>(time().time()), duration);
  if (!element) return;
  auto* follower = element->GetComponent<FollowController>();
  if (!follower) return;
  if (overlayMode == OverlayType::Normal) {
    for (const ProductImages& product : _emojisList) {
      if (product.productType != overlayType) continue;
      std::string picture;
      if (!product.productImageSprites.empty()) {
        const int pick = random().Range(0, static_cast<int>(product.productImageSprites.size()));
        picture = product.productImageSprites[pick];
      }
      // Runs even when the product lists no pictures, so the count is still passed on.
      follower->OrderOrganize(count, picture);
    }
  }
  follower->SetTarget(&target.transform());
  follower->SetCanvas(_parent.get());
  follower->SetOffset(kOffset);
}

void OrderOverlayManager::UpdateCount(engine::GameObject& target, int count) {
  for (const ActiveProductImages& active : _bubbles.active()) {
    // The search goes on after a match, because a target can have one bubble of each kind.
    if (active.targetHandler.get() != &target) continue;
    engine::GameObject* element = active.overlayHandler.get();
    // An element that no longer exists is skipped, as is one without a follower.
    if (auto* follower = element ? element->GetComponent<FollowController>() : nullptr) {
      follower->OrderOrganize(count);
    }
  }
}

void OrderOverlayManager::UnsetOverlay(engine::GameObject& target) { _bubbles.Hide(target); }

void OrderOverlayManager::LateUpdate() { _bubbles.ExpireOne(time().time()); }

}  // namespace pizzeria

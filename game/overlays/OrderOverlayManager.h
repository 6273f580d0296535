#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/overlays/ActiveProductImages.h"
#include "game/overlays/OverlayType.h"
#include "game/overlays/PoolingOverlay.h"
#include "game/overlays/ProductImages.h"
#include "game/overlays/TimedOverlayPool.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// Order bubbles (the ordered item's picture and the count still wanted) and
// no-seat bubbles above customers, cars and the motorcycle: at most one of each
// kind per target, pooled per kind, each gone after its duration (one expiry per
// frame).
class OrderOverlayManager : public engine::Component {
 public:
  static OrderOverlayManager* Instance;
  static constexpr float kEndless = std::numeric_limits<float>::max();
  // Canvas units between the target's screen point and the bubble.
  static constexpr float kOffset = 310.0f;

  // Shows a bubble of that kind above the target, or refreshes the one it has;
  // order bubbles also show the item's picture and the count.
  void SetNewOverlay(ObjectType overlayType, engine::GameObject& target, int count, float duration,
                     OverlayType overlayMode);
  // The count of every bubble of the target; pictures stay.
  void UpdateCount(engine::GameObject& target, int count);
  // Takes away the target's first bubble, whatever its kind.
  void UnsetOverlay(engine::GameObject& target);

  const std::vector<ActiveProductImages>& activeOverlays() const { return _bubbles.active(); }
  const std::vector<PoolingOverlay>& idleOverlays() const { return _bubbles.idle(); }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<OrderOverlayManager>& t) {
    t.Field("_overlayTemplate", &OrderOverlayManager::_overlayTemplate)
        .Field("_noMoreSeatTemplate", &OrderOverlayManager::_noMoreSeatTemplate)
        .Field("_parent", &OrderOverlayManager::_parent)
        .Field("_emojisList", &OrderOverlayManager::_emojisList);
  }

 private:
  engine::Handle<engine::GameObject> _overlayTemplate;
  engine::Handle<engine::GameObject> _noMoreSeatTemplate;
  engine::Handle<engine::RectTransform> _parent;
  std::vector<ProductImages> _emojisList;
  // The bubbles shown and the idle ones, per kind.
  TimedOverlayPool<ActiveProductImages, &ActiveProductImages::overlayHandler> _bubbles;
};

}  // namespace pizzeria

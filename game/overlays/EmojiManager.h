#pragma once

#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"
#include "game/overlays/ActiveEmojis.h"
#include "game/overlays/EmojiType.h"
#include "game/overlays/Emojis.h"
#include "game/overlays/TimedOverlayPool.h"

namespace pizzeria {

// Mood pictures above customers: at most one per customer, taken from a pool
// that only grows, each gone after its duration (one expiry per frame).
class EmojiManager : public engine::Component {
 public:
  static EmojiManager* Instance;
  // A duration that never runs out.
  static constexpr float kEndless = std::numeric_limits<float>::max();
  // Canvas units between the target's screen point and the emoji.
  static constexpr float kOffset = 250.0f;

  // Shows the mood above the target, or refreshes the emoji it already has.
  void SetNewEmoji(EmojiType emojiType, engine::GameObject& target, float duration);
  void UnsetEmoji(engine::GameObject& target);

  const std::vector<ActiveEmojis>& activeEmojis() const { return _emojis.active(); }
  const std::vector<PoolingOverlay>& idleEmojis() const { return _emojis.idle(); }

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<EmojiManager>& t) {
    t.Field("_emojiTemplate", &EmojiManager::_emojiTemplate)
        .Field("_emojiParent", &EmojiManager::_emojiParent)
        .Field("_emojisList", &EmojiManager::_emojisList);
  }

 private:
  engine::Handle<engine::GameObject> _emojiTemplate;
  engine::Handle<engine::RectTransform> _emojiParent;
  std::vector<Emojis> _emojisList;
  // The emojis shown (one kind, Normal) and the idle ones.
  TimedOverlayPool<ActiveEmojis, &ActiveEmojis::emojiHandler> _emojis;
};

}  // namespace pizzeria

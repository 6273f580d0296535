/*
 * Shows a mood picture above a target and lets it expire. SetNewEmoji gets an element from the
 * pool, picks a random picture of the wanted mood and ties the element's follower to the target;
 * LateUpdate then lets the pool expire elements by game time.
 */
#include "game/overlays/EmojiManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "game/characters/FollowController.h"

namespace pizzeria {

EmojiManager* EmojiManager::Instance = nullptr;

ENGINE_REGISTER_COMPONENT(EmojiManager)

void EmojiManager::Awake() { Instance = this; }

void EmojiManager::OnDestroy() {
  // Leaves Instance alone when another manager has since taken it.
  if (Instance == this) Instance = nullptr;
}

void EmojiManager::SetNewEmoji(EmojiType emojiType, engine::GameObject& target, float duration) {
  engine::GameObject* parent = _emojiParent ? &_emojiParent->gameObject() : nullptr;
  engine::GameObject* element = _emojis.Show(target, OverlayType::Normal, _emojiTemplate.get(), parent,
                                             static_cast<float>(time().time()), duration);
  if (!element) return;
  for (const Emojis& mood : _emojisList) {
    if (mood.emojiType != emojiType) continue;
    if (!mood.emojiImageSprites.empty()) {
      // The result is used as an index, so the upper bound must be exclusive: three pictures give
      // 0, 1 or 2.
      const int pick = random().Range(0, static_cast<int>(mood.emojiImageSprites.size()));
      if (auto* image = element->GetComponent<engine::Image>()) image->SetSprite(mood.emojiImageSprites[pick]);
    }
    if (auto* follower = element->GetComponent<FollowController>()) {
      follower->SetTarget(&target.transform());
      follower->SetCanvas(_emojiParent.get());
      follower->SetOffset(kOffset);
    }
  }
}

void EmojiManager::UnsetEmoji(engine::GameObject& target) { _emojis.Hide(target); }

void EmojiManager::LateUpdate() { _emojis.ExpireOne(time().time()); }

}  // namespace pizzeria

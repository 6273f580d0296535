#include "game/overlays/EmojiManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Image.h"
#include "game/characters/FollowController.h"

namespace pizzeria {

EmojiManager* EmojiManager::Instance = nullptr;

ENGINE_REGISTER_COMPONENT(EmojiManager)

void EmojiManager::Awake() { Instance = this; }

void EmojiManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::GameObject* EmojiManager::TakeElement() {
  engine::GameObject* parent = _emojiParent ? &_emojiParent->gameObject() : nullptr;
  while (!_poolingEmojis.empty()) {
    engine::GameObject* element = _poolingEmojis.front().get();
    _poolingEmojis.erase(_poolingEmojis.begin());
    if (!element) continue;  // destroyed with its old target's hierarchy
    element->SetActive(true);
    if (parent) element->SetParent(parent, false);
    return element;
  }
  const engine::GameObject* original = _emojiTemplate.get();
  if (!original) return nullptr;
  engine::GameObject* element =
      parent ? engine::Instantiate(*original, parent, parent->transform().position(), parent->transform().rotation())
             : engine::Instantiate(*original);
  if (element) element->SetActive(true);
  return element;
}

void EmojiManager::SetNewEmoji(EmojiType emojiType, engine::GameObject& target, float duration) {
  const auto now = static_cast<float>(time().time());
  engine::GameObject* element = nullptr;
  ActiveEmojis* existing = nullptr;
  for (ActiveEmojis& active : _poolingActiveEmojis) {
    if (active.targetHandler.get() == &target) {
      existing = &active;
      break;
    }
  }
  if (existing) {
    existing->startTime = now;
    existing->duration = duration;
    element = existing->emojiHandler.get();
    // Its element went with a destroyed hierarchy: the entry takes a fresh one.
    if (!element && (element = TakeElement())) existing->emojiHandler = element;
  } else if ((element = TakeElement())) {
    _poolingActiveEmojis.push_back({&target, element, now, duration});
  }
  if (!element) return;
  for (const Emojis& mood : _emojisList) {
    if (mood.emojiType != emojiType) continue;
    if (!mood.emojiImageSprites.empty()) {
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

void EmojiManager::UnsetEmoji(engine::GameObject& target) {
  for (size_t i = 0; i < _poolingActiveEmojis.size(); ++i) {
    if (_poolingActiveEmojis[i].targetHandler.get() == &target) {
      Release(i);
      return;
    }
  }
}

void EmojiManager::Release(size_t activeIndex) {
  engine::Handle<engine::GameObject> element = _poolingActiveEmojis[activeIndex].emojiHandler;
  _poolingActiveEmojis.erase(_poolingActiveEmojis.begin() + static_cast<std::ptrdiff_t>(activeIndex));
  if (engine::GameObject* object = element.get()) {
    _poolingEmojis.push_back(element);
    object->SetActive(false);
  }
}

void EmojiManager::LateUpdate() {
  if (_poolingActiveEmojis.empty()) return;
  const double now = time().time();
  for (size_t i = 0; i < _poolingActiveEmojis.size(); ++i) {
    const ActiveEmojis& active = _poolingActiveEmojis[i];
    if (static_cast<double>(active.startTime) + static_cast<double>(active.duration) < now) {
      Release(i);
      return;  // one a frame
    }
  }
}

}  // namespace pizzeria

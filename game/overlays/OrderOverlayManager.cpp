#include "game/overlays/OrderOverlayManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/Instantiate.h"
#include "game/characters/FollowController.h"

namespace pizzeria {

OrderOverlayManager* OrderOverlayManager::Instance = nullptr;

ENGINE_REGISTER_COMPONENT(OrderOverlayManager)

void OrderOverlayManager::Awake() { Instance = this; }

void OrderOverlayManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

engine::GameObject* OrderOverlayManager::TakeElement(OverlayType overlayMode) {
  engine::GameObject* parent = _parent ? &_parent->gameObject() : nullptr;
  for (auto it = _pooling.begin(); it != _pooling.end();) {
    if (it->overlayType != overlayMode) {
      ++it;
      continue;
    }
    engine::GameObject* element = it->overlayHandler.get();
    it = _pooling.erase(it);
    if (!element) continue;  // destroyed with its old target's hierarchy
    element->SetActive(true);
    if (parent) element->SetParent(parent, false);
    return element;
  }
  const engine::GameObject* original =
      overlayMode == OverlayType::Normal ? _overlayTemplate.get() : _noMoreSeatTemplate.get();
  if (!original) return nullptr;
  engine::GameObject* element =
      parent ? engine::Instantiate(*original, parent, parent->transform().position(), parent->transform().rotation())
             : engine::Instantiate(*original);
  if (element) element->SetActive(true);
  return element;
}

void OrderOverlayManager::SetNewOverlay(ObjectType overlayType, engine::GameObject& target, int count, float duration,
                                        OverlayType overlayMode) {
  const auto now = static_cast<float>(time().time());
  engine::GameObject* element = nullptr;
  ActiveProductImages* existing = nullptr;
  for (ActiveProductImages& active : _poolingActive) {
    if (active.targetHandler.get() == &target && active.overlayType == overlayMode) {
      existing = &active;
      break;
    }
  }
  if (existing) {
    existing->startTime = now;
    existing->duration = duration;
    existing->overlayType = overlayMode;
    element = existing->overlayHandler.get();
    // Its element went with a destroyed hierarchy: the entry takes a fresh one.
    if (!element && (element = TakeElement(overlayMode))) existing->overlayHandler = element;
  } else if ((element = TakeElement(overlayMode))) {
    _poolingActive.push_back({&target, element, now, duration, overlayMode});
  }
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
      follower->OrderOrganize(count, picture);
    }
  }
  follower->SetTarget(&target.transform());
  follower->SetCanvas(_parent.get());
  follower->SetOffset(kOffset);
}

void OrderOverlayManager::UpdateCount(engine::GameObject& target, int count) {
  for (const ActiveProductImages& active : _poolingActive) {
    if (active.targetHandler.get() != &target) continue;
    engine::GameObject* element = active.overlayHandler.get();
    if (auto* follower = element ? element->GetComponent<FollowController>() : nullptr) {
      follower->OrderOrganize(count);
    }
  }
}

void OrderOverlayManager::UnsetOverlay(engine::GameObject& target) {
  for (size_t i = 0; i < _poolingActive.size(); ++i) {
    if (_poolingActive[i].targetHandler.get() == &target) {
      Release(i);
      return;
    }
  }
}

void OrderOverlayManager::Release(size_t activeIndex) {
  const ActiveProductImages active = _poolingActive[activeIndex];
  _poolingActive.erase(_poolingActive.begin() + static_cast<std::ptrdiff_t>(activeIndex));
  if (engine::GameObject* object = active.overlayHandler.get()) {
    _pooling.push_back({active.overlayHandler, active.overlayType});
    object->SetActive(false);
  }
}

void OrderOverlayManager::LateUpdate() {
  if (_poolingActive.empty()) return;
  const double now = time().time();
  for (size_t i = 0; i < _poolingActive.size(); ++i) {
    const ActiveProductImages& active = _poolingActive[i];
    if (static_cast<double>(active.startTime) + static_cast<double>(active.duration) < now) {
      Release(i);
      return;  // one a frame
    }
  }
}

}  // namespace pizzeria

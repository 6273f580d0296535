#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/vocabulary/AllObjects.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// The items parked for reuse: put out of sight and switched off instead of
// destroyed, and handed out again, first parked first, to requests of their kind.
// It tells the item check of each item it parks and hands out.
class ItemPool {
 public:
  // `owner`: the level manager whose pool this is.
  explicit ItemPool(const engine::Component* owner) : owner_(owner) {}
  ~ItemPool();
  ItemPool(const ItemPool&) = delete;
  ItemPool& operator=(const ItemPool&) = delete;

  // The first parked item of that kind, switched on under parent at the pose of
  // `at`; null when none of that kind is parked.
  engine::GameObject* Take(ObjectType objectType, engine::GameObject* parent, const engine::Transform& at);
  // Parks the item under passiveParent, out of sight and inactive.
  void Park(engine::GameObject& item, engine::GameObject* passiveParent);

  const std::vector<AllObjects>& parked() const { return _parked; }
  const engine::Component* owner() const { return owner_; }

 private:
  const engine::Component* owner_;
  std::vector<AllObjects> _parked;
};

}  // namespace pizzeria

#include "game/level/ItemPool.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/characters/ItemInvariantCheck.h"
#include "game/characters/ObjectController.h"

namespace pizzeria {

// The parked items lose their place with the pool: the check counts afresh.
ItemPool::~ItemPool() { ItemInvariantCheck::NoteRebuild(); }

engine::GameObject* ItemPool::Take(ObjectType objectType, engine::GameObject* parent, const engine::Transform& at) {
  for (auto it = _parked.begin(); it != _parked.end(); ++it) {
    if (it->ObjectType != objectType) continue;
    engine::GameObject* item = it->ObjectHandler.get();
    if (!item) continue;  // destroyed while parked
    _parked.erase(it);
    ItemInvariantCheck::NotePoolChange(*this, *item, false);
    item->SetActive(true);
    item->SetParent(parent);
    item->transform().SetPosition(at.position());
    item->transform().SetRotation(at.rotation());
    return item;
  }
  return nullptr;
}

void ItemPool::Park(engine::GameObject& item, engine::GameObject* passiveParent) {
  item.SetParent(passiveParent);
  // Out of sight along the item's own axes.
  item.transform().Translate(item.transform().TransformDirection({100, 100, 100}));
  if (const auto* controller = item.GetComponent<ObjectController>()) {
    AllObjects parked;
    parked.ObjectType = controller->ProductType();
    parked.ObjectHandler = &item;
    _parked.push_back(std::move(parked));
    ItemInvariantCheck::NotePoolChange(*this, item, true);
  } else {
    // Without its item component it could come back as any kind; it stays parked unused.
    engine::Log::Warning("Parked object " + item.Path() + " has no ObjectController; it is not reused");
  }
  item.SetActive(false);
}

}  // namespace pizzeria

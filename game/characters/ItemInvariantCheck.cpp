#include "game/characters/ItemInvariantCheck.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/characters/HumanController.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "game/stations/StationController.h"

namespace pizzeria {
namespace {

class Ledger {
 public:
  void Stack(const engine::Component& owner, const char* which, const std::vector<StackObject>& stack) {
    const std::string place = owner.TypeName() + " " + which + " of " + owner.gameObject().Path();
    for (const StackObject& entry : stack) {
      engine::GameObject* item = entry.StackObjectHandler.get();
      if (!item) {
        breaches_.push_back("the " + place + " holds an item that no longer exists");
        continue;
      }
      if (!item->GetComponent<ObjectController>()) {
        breaches_.push_back("the " + place + " holds " + item->Path() + ", which has no ObjectController");
        continue;
      }
      places_[item].push_back(place);
    }
  }

  void Pool(const LevelManager& level) {
    const std::string place = "item pool of " + level.gameObject().Path();
    for (const AllObjects& parked : level.poolingObjects()) {
      engine::GameObject* item = parked.ObjectHandler.get();
      if (!item) continue;  // destroyed while parked: nothing left to misplace
      if (item->activeSelf()) breaches_.push_back("the parked item " + item->Path() + " is active");
      places_[item].push_back(place);
    }
  }

  void Item(engine::GameObject& item) {
    auto found = places_.find(&item);
    if (found == places_.end()) {
      breaches_.push_back("the item " + item.Path() + " belongs to no stack and is not parked");
      return;
    }
    if (found->second.size() < 2) return;
    std::string text = "the item " + item.Path() + " is in " + std::to_string(found->second.size()) + " places:";
    for (const std::string& place : found->second) text += " [" + place + "]";
    breaches_.push_back(std::move(text));
  }

  std::vector<std::string> TakeBreaches() { return std::move(breaches_); }

 private:
  std::map<const engine::GameObject*, std::vector<std::string>> places_;
  std::vector<std::string> breaches_;
};

}  // namespace

std::vector<std::string> ItemInvariantCheck::Find(const engine::Engine& engine) {
  std::vector<engine::GameObject*> objects;
  for (const auto& scene : engine.scenes()) {
    if (scene->isUnloading()) continue;
    for (engine::GameObject* object : scene->AllObjects()) {
      if (!object->isDestroyQueued()) objects.push_back(object);
    }
  }

  Ledger ledger;
  for (engine::GameObject* object : objects) {
    for (const auto* carrier : object->GetComponents<HumanController>()) {
      ledger.Stack(*carrier, "carried stack", carrier->carryingObjects());
    }
    for (const auto* station : object->GetComponents<StationController>()) {
      ledger.Stack(*station, "serving stack", station->servingObjects());
      ledger.Stack(*station, "receiving stack", station->receivingObjects());
    }
    for (const auto* level : object->GetComponents<LevelManager>()) ledger.Pool(*level);
  }
  for (engine::GameObject* object : objects) {
    if (object->GetComponent<ObjectController>()) ledger.Item(*object);
  }
  return ledger.TakeBreaches();
}

void ItemInvariantCheck::Render(engine::Engine& engine) {
  if (!enabled_) return;
  ++checkedFrames_;
  for (std::string& breach : Find(engine)) {
    if (!seen_.insert(breach).second) continue;
    engine::Log::Error("Item rule broken at frame " + std::to_string(engine.time().frameCount()) + ": " + breach);
    violations_.push_back(std::move(breach));
  }
}

}  // namespace pizzeria

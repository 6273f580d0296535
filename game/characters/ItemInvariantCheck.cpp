#include "game/characters/ItemInvariantCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/characters/HumanController.h"
#include "game/characters/ObjectController.h"
#include "game/level/LevelManager.h"
#include "game/service/CustomerController.h"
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

  void Order(const CustomerController& customer) {
    for (const StackObject& entry : customer.carryingObjects()) {
      const engine::GameObject* item = entry.StackObjectHandler.get();
      const ObjectController* controller = item ? item->GetComponent<ObjectController>() : nullptr;
      if (!controller || controller->ProductType() == customer._objectTypeHandler) continue;
      breaches_.push_back("the customer " + customer.gameObject().Path() + " carries " + item->Path() + ", a " +
                          KindName(controller->ProductType()) + ", but ordered " +
                          KindName(customer._objectTypeHandler));
    }
  }

  std::vector<std::string> TakeBreaches() { return std::move(breaches_); }

  static std::string KindName(ObjectType kind) {
    static constexpr const char* kNames[] = {"Pizza", "PizzaBox", "Trash", "Money", "Cone", "Souffle"};
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kNames) ? kNames[index] : "kind " + std::to_string(index);
  }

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
      if (const auto* customer = engine::ComponentAs<const CustomerController>(carrier)) ledger.Order(*customer);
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

namespace {

// Objects of scenes on their way out, and objects destroyed this frame, are not
// checked; the full walk skips them too.
bool Checked(const engine::GameObject& object) { return !object.isDestroyQueued() && !object.scene().isUnloading(); }

}  // namespace

bool ItemInvariantCheck::MayBeBroken(const engine::Engine& engine) {
  const std::uint64_t pass = ++pass_;
  bool broken = false;
  // An item the full walk names sits in one place per mark; a second mark is a breach.
  auto mark = [&](const ObjectController& controller) {
    if (controller.itemCheckPass == pass) broken = true;
    controller.itemCheckPass = pass;
  };
  auto place = [&](const std::vector<StackObject>& stack) {
    for (const StackObject& entry : stack) {
      const engine::GameObject* item = entry.StackObjectHandler.get();
      const ObjectController* controller = item ? item->GetComponent<ObjectController>() : nullptr;
      if (!controller) {
        broken = true;
        continue;
      }
      mark(*controller);
    }
  };
  engine.ForEachComponent<const HumanController>([&](const HumanController* carrier) {
    if (!Checked(carrier->gameObject())) return;
    place(carrier->carryingObjects());
    const auto* customer = engine::ComponentAs<const CustomerController>(carrier);
    if (!customer) return;
    for (const StackObject& entry : customer->carryingObjects()) {
      const engine::GameObject* item = entry.StackObjectHandler.get();
      const ObjectController* controller = item ? item->GetComponent<ObjectController>() : nullptr;
      if (controller && controller->ProductType() != customer->_objectTypeHandler) broken = true;
    }
  });
  engine.ForEachComponent<const StationController>([&](const StationController* station) {
    if (!Checked(station->gameObject())) return;
    place(station->servingObjects());
    place(station->receivingObjects());
  });
  engine.ForEachComponent<const LevelManager>([&](const LevelManager* level) {
    if (!Checked(level->gameObject())) return;
    for (const AllObjects& parked : level->poolingObjects()) {
      const engine::GameObject* item = parked.ObjectHandler.get();
      if (!item) continue;
      if (item->activeSelf()) broken = true;
      // A parked object that is no item has no place the full walk would name.
      if (const auto* controller = item->GetComponent<ObjectController>()) mark(*controller);
    }
  });
  engine.ForEachComponent<const ObjectController>([&](const ObjectController* item) {
    if (item->itemCheckPass != pass && Checked(item->gameObject())) broken = true;
  });
  return broken;
}

void ItemInvariantCheck::EndOfFrame(engine::Engine& engine) {
  if (!enabled_) return;
  ++checkedFrames_;
  if (!MayBeBroken(engine)) return;
  for (std::string& breach : Find(engine)) {
    if (!seen_.insert(breach).second) continue;
    engine::Log::Error("Item rule broken at frame " + std::to_string(engine.time().frameCount()) + ": " + breach);
    violations_.push_back(std::move(breach));
  }
}

}  // namespace pizzeria

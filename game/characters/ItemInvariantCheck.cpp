/*
 * Finds items held by no place or by several, parked items that are switched on, and customers
 * carrying a kind they did not order. A cheap count and a slow walk share the work. Stacks, pools
 * and items queue reports through the Note functions; MayBeBroken applies them to counters kept on
 * the items themselves, or recounts everything when the queue cannot be relied on. EndOfFrame
 * calls Find, which walks the scenes and builds the texts, only after MayBeBroken has raised a
 * flag. Reports are taken only while the check is enabled and a full count has set a baseline for
 * them.
 */
#include "game/characters/ItemInvariantCheck.h"

#include <algorithm>
#include <cstdint>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/characters/HumanController.h"
#include "game/characters/ItemStack.h"
#include "game/characters/ObjectController.h"
#include "game/level/ItemPool.h"
#include "game/level/LevelManager.h"
#include "game/service/CustomerController.h"
#include "game/stations/StationController.h"

namespace pizzeria {
namespace {

// Notes for one walk where each item was found. Stack and Pool must have run for every place
// before Item is called, because Item judges an item by the places entered so far.
class Ledger {
 public:
  // An entry without a usable item is a breach by itself and gets no place. An item listed twice
  // in one stack gets the same place twice, so Item reports it as a duplicate too.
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
      // Looks at the object's own switch, so a parked item that is merely hidden by an inactive
      // parent still has to be off itself.
      if (item->activeSelf()) breaches_.push_back("the parked item " + item->Path() + " is active");
      places_[item].push_back(place);
    }
  }

  // Exactly one place is right. None gives the "belongs to no stack" text; two or more give a text
  // that lists each place in brackets.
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
      // Entries without an item are passed over here because Stack has already named them.
      if (!controller || controller->ProductType() == customer._objectTypeHandler) continue;
      breaches_.push_back("the customer " + customer.gameObject().Path() + " carries " + item->Path() + ", a " +
                          KindName(controller->ProductType()) + ", but ordered " +
                          KindName(customer._objectTypeHandler));
    }
  }

  std::vector<std::string> TakeBreaches() { return std::move(breaches_); }

  static std::string KindName(ObjectType kind) {
    // Indexed by the numeric value of the kind, so the names must stay in the order of ObjectType.
    // With six names, a value of 6 falls outside and prints as "kind 6".
    static constexpr const char* kNames[] = {"Pizza", "PizzaBox", "Trash", "Money", "Cone", "Souffle"};
    const auto index = static_cast<size_t>(kind);
    return index < std::size(kNames) ? kNames[index] : "kind " + std::to_string(index);
  }

 private:
  std::map<const engine::GameObject*, std::vector<std::string>> places_;
  std::vector<std::string> breaches_;
};

}  // namespace

// Objects on their way out are left out both as holders and as items. An item that stays while its
// only holder is being destroyed is therefore reported as belonging nowhere.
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
  // A second pass is needed because an item can come before its holder in the list; judged in the
  // first pass, it would look homeless.
  for (engine::GameObject* object : objects) {
    if (object->GetComponent<ObjectController>()) ledger.Item(*object);
  }
  return ledger.TakeBreaches();
}

namespace {

// Objects of scenes on their way out, and objects destroyed this frame, are not
// checked; the full walk skips them too.
bool Checked(const engine::GameObject& object) { return !object.isDestroyQueued() && !object.scene().isUnloading(); }

// Holders in an unloading scene stop counting without any report, so MayBeBroken recounts while
// this is true.
bool AnySceneUnloading(const engine::Engine& engine) {
  for (const auto& scene : engine.scenes()) {
    if (scene->isUnloading()) return true;
  }
  return false;
}

// Gives null both for a missing object and for one without an ObjectController, so callers treat
// the two alike.
const ObjectController* ItemOf(const engine::GameObject* object) {
  return object ? object->GetComponent<ObjectController>() : nullptr;
}

// Whether the customer carries a kind it did not order.
bool CarriesWrongKind(const CustomerController& customer) {
  for (const StackObject& entry : customer.carryingObjects()) {
    const ObjectController* item = ItemOf(entry.StackObjectHandler.get());
    if (item && item->ProductType() != customer._objectTypeHandler) return true;
  }
  return false;
}

// A list of reports grows only between checks; one that never runs stops taking them.
constexpr std::size_t kMostReports = 1 << 16;

}  // namespace

// One counter for all engines, since a stack without an owner in a scene has no engine through
// which to find its check. Each check compares it with the value it saw at its last full count.
std::atomic<std::uint64_t> ItemInvariantCheck::rebuilds_{0};

void ItemInvariantCheck::NoteStackChange(const ItemStack& stack, const engine::GameObject* item, bool added) {
  const engine::Component* owner = stack.owner();
  // A stack filled before its owner joins a scene: nothing counted it yet.
  if (!owner || !owner->hasGameObject()) return NoteRebuild();
  ItemInvariantCheck* check = owner->engine().FindSystem<ItemInvariantCheck>();
  // A report dropped here loses nothing: without a baseline the next check counts afresh anyway.
  if (!check || !check->Tracking()) return;
  // The address of the entries serves as the identity of the stack. It stays raw in the queue,
  // which works because a destroyed stack bumps the rebuild counter and the queue is then cleared
  // unread.
  check->Report({owner, &stack.entries(), nullptr, ItemOf(item), added ? ChangeKind::Came : ChangeKind::Left});
}

void ItemInvariantCheck::NotePoolChange(const ItemPool& pool, const engine::GameObject& item, bool added) {
  const engine::Component* owner = pool.owner();
  if (!owner || !owner->hasGameObject()) return NoteRebuild();
  ItemInvariantCheck* check = owner->engine().FindSystem<ItemInvariantCheck>();
  if (!check || !check->Tracking()) return;
  // Filling the pool pointer instead of the stack pointer is what later makes the change count as
  // parked.
  check->Report({owner, nullptr, &pool.parked(), ItemOf(&item), added ? ChangeKind::Came : ChangeKind::Left});
}

// Changes no count; it only puts the item on the list to be looked at, where a parked item that is
// on gets noticed.
void ItemInvariantCheck::NoteSwitchedOn(const ObjectController& item) {
  ItemInvariantCheck* check = item.engine().FindSystem<ItemInvariantCheck>();
  if (!check || !check->Tracking()) return;
  check->Report({nullptr, nullptr, nullptr, &item, ChangeKind::SwitchedOn});
}

void ItemInvariantCheck::Report(const Change& change) {
  // At 65536 waiting reports the list is emptied and the baseline given up. Tracking then refuses
  // further reports until a full count has rebuilt the numbers.
  if (changes_.size() >= kMostReports) {
    changes_.clear();
    synced_ = false;
    return;
  }
  changes_.push_back(change);
}

// Returns an index, not a pointer, because adding a holder can move the others in memory.
size_t ItemInvariantCheck::Hold(const engine::Component* owner, const std::vector<StackObject>* stack,
                                const std::vector<AllObjects>* pool) {
  for (size_t i = 0; i < holders_.size(); ++i) {
    if (holders_[i].stack == stack && holders_[i].pool == pool) return i;
  }
  const auto* customer = stack ? engine::ComponentAs<const CustomerController>(owner) : nullptr;
  // For an owner that is no customer the Pizza value is only a filler; the order is read only when
  // the customer pointer is set.
  holders_.push_back({owner, stack, pool, customer, customer ? customer->_objectTypeHandler : ObjectType::Pizza});
  return holders_.size() - 1;
}

// The full count: every place of the loaded scenes, every item. The items' counts
// start again from what the places hold now.
bool ItemInvariantCheck::CountAfresh(const engine::Engine& engine) {
  ++fullCounts_;
  sinceFullCount_ = 0;
  changes_.clear();
  holders_.clear();
  // Taken before counting starts, so a bump that comes later differs from this value and forces
  // another full count.
  seenRebuilds_ = rebuilds_.load(std::memory_order_relaxed);
  bool broken = false;
  engine.ForEachComponent<const ObjectController>([](const ObjectController* item) {
    item->itemCheckPlaces = 0;
    item->itemCheckParked = 0;
  });
  auto place = [&](const engine::Component& owner, const std::vector<StackObject>& stack) {
    for (const StackObject& entry : stack) {
      const ObjectController* item = ItemOf(entry.StackObjectHandler.get());
      if (!item) {
        broken = true;
        continue;
      }
      ++item->itemCheckPlaces;
    }
    // Empty places are not watched; the first item to come adds them through MayBeBroken.
    if (!stack.empty()) Hold(&owner, &stack, nullptr);
  };
  engine.ForEachComponent<const HumanController>([&](const HumanController* carrier) {
    if (!Checked(carrier->gameObject())) return;
    place(*carrier, carrier->carryingObjects());
    const auto* customer = engine::ComponentAs<const CustomerController>(carrier);
    if (customer && CarriesWrongKind(*customer)) broken = true;
  });
  engine.ForEachComponent<const StationController>([&](const StationController* station) {
    if (!Checked(station->gameObject())) return;
    place(*station, station->servingObjects());
    place(*station, station->receivingObjects());
  });
  engine.ForEachComponent<const LevelManager>([&](const LevelManager* level) {
    if (!Checked(level->gameObject())) return;
    for (const AllObjects& parked : level->poolingObjects()) {
      const engine::GameObject* object = parked.ObjectHandler.get();
      if (!object) continue;
      if (object->activeSelf()) broken = true;
      // A parked object that is no item has no place the full walk would name.
      if (const ObjectController* item = ItemOf(object)) {
        ++item->itemCheckPlaces;
        ++item->itemCheckParked;
      }
    }
    if (!level->poolingObjects().empty()) Hold(level, nullptr, &level->poolingObjects());
  });
  engine.ForEachComponent<const ObjectController>([&](const ObjectController* item) {
    // 0 means the item is nowhere, 2 or more that it is held several times. Items on their way out
    // are not judged.
    if (item->itemCheckPlaces != 1 && Checked(item->gameObject())) broken = true;
  });
  // With the check switched off reports are not collected, so a count made then cannot serve as a
  // baseline.
  synced_ = enabled_;
  return broken;
}

bool ItemInvariantCheck::MayBeBroken(const engine::Engine& engine) {
  // With an interval of 60, the 59 calls after a full count may use the reports and the 60th
  // counts afresh. An interval of 0 never falls due.
  const bool due = fullCountInterval_ > 0 && ++sinceFullCount_ >= fullCountInterval_;
  if (!synced_ || recountNext_ || due || rebuilds_.load(std::memory_order_relaxed) != seenRebuilds_ ||
      AnySceneUnloading(engine)) {
    return CountAfresh(engine);
  }
  // A new number for each pass makes old marks on the items stale at once, so an item named by
  // several reports is listed once without any marks being cleared.
  const std::uint64_t pass = ++pass_;
  bool broken = false;
  auto look = [&](const ObjectController* item) {
    if (item->itemCheckPass == pass) return;
    item->itemCheckPass = pass;
    looked_.push_back(item);
  };
  // Reports only adjust the counters here; the counts are judged after the last one. An item moved
  // between stacks goes from 1 to 0 and back to 1, and the 0 must not raise an alarm.
  for (const Change& change : changes_) {
    const ObjectController* item = change.item;
    switch (change.kind) {
      case ChangeKind::Came: {
        const Holder& holder = holders_[Hold(change.owner, change.stack, change.pool)];
        if (!item) {
          broken = true;  // an entry that is no item, or one already gone
          break;
        }
        ++item->itemCheckPlaces;
        if (change.pool) ++item->itemCheckParked;
        // Compares with the order as it is now. An item that came and left again within the frame
        // can still raise the flag, and Find then names nothing.
        if (holder.customer && item->ProductType() != holder.customer->_objectTypeHandler) broken = true;
        look(item);
        break;
      }
      case ChangeKind::Left:
        if (!item) break;
        --item->itemCheckPlaces;
        if (change.pool) --item->itemCheckParked;
        look(item);
        break;
      case ChangeKind::SwitchedOn: look(item); break;
    }
  }
  changes_.clear();

  // The places that hold items: one on its way out no longer counts its items (the
  // full count sorts that out), and a customer's order may have changed under it.
  for (size_t i = 0; i < holders_.size();) {
    Holder& holder = holders_[i];
    if (holder.stack ? holder.stack->empty() : holder.pool->empty()) {
      // The last holder fills the gap, and the index stays put so that the moved one is examined
      // next.
      holder = holders_.back();
      holders_.pop_back();
      continue;
    }
    if (!Checked(holder.owner->gameObject())) {
      // The full count does not touch this list, so it is emptied here; otherwise its pointers
      // would carry over into the next pass.
      looked_.clear();
      return CountAfresh(engine);
    }
    if (holder.customer && holder.customer->_objectTypeHandler != holder.order) {
      holder.order = holder.customer->_objectTypeHandler;
      if (CarriesWrongKind(*holder.customer)) broken = true;
    }
    ++i;
  }

  for (const ObjectController* item : looked_) {
    if (!Checked(item->gameObject())) continue;
    if (item->itemCheckPlaces != 1 || (item->itemCheckParked > 0 && item->gameObject().activeSelf())) broken = true;
  }
  looked_.clear();
  return broken;
}

void ItemInvariantCheck::EndOfFrame(engine::Engine& engine) {
  if (!enabled_) return;
  ++checkedFrames_;
  flagged_ = MayBeBroken(engine);
  // Cleared only after MayBeBroken has read it, then set again if the walk names a breach.
  recountNext_ = false;
  if (!flagged_) return;
  std::vector<std::string> found = Find(engine);
  recountNext_ = !found.empty();
  for (std::string& breach : found) {
    // Breaches are told apart by their text, so a lasting one is logged in its first frame only,
    // while the same item in a different place counts as new.
    if (!seen_.insert(breach).second) continue;
    engine::Log::Error("Item rule broken at frame " + std::to_string(engine.time().frameCount()) + ": " + breach);
    violations_.push_back(std::move(breach));
  }
}

}  // namespace pizzeria

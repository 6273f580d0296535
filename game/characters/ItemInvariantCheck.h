#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "game/vocabulary/ObjectType.h"

namespace engine {
class Component;
class Engine;
class GameObject;
}  // namespace engine

namespace pizzeria {

struct AllObjects;
class CustomerController;
class ItemPool;
class ItemStack;
class ObjectController;
struct StackObject;

// A debug check of the item rule: at every moment each item belongs to exactly one
// stack (a station's serving or receiving stack or a carrier's stack; an item in
// flight already belongs to the stack it flies to) or is parked in the level
// manager's pool; and a customer carries only the kind it ordered. Tests and autoplay
// runs switch it on; it then checks every frame at its end, after the frame's updates,
// routines, late updates and drawing, and logs each breach once.
//
// The frame check looks only at what changed. Stacks (ItemStack) and pools (ItemPool)
// report each item that comes or goes, and items report being switched on; the check
// keeps, on each item, the number of places that hold it, and at the end of the frame
// applies the frame's reports and looks at the items they name. Of the places that
// hold items it also looks whether their object is on its way out and whether a
// customer's order changed. It counts every place afresh when the reports do not
// tell everything: an item, stack or pool was made or destroyed (or a stack read from
// a file), a scene is on its way out, the frame before had a breach (so that it is
// named again as the full walk would), the check was just switched on, and at a low
// rate besides. Only when the counts find something wrong does it walk the scenes to
// name the breach.
class ItemInvariantCheck : public engine::EngineSystem {
 public:
  explicit ItemInvariantCheck(engine::Engine& /*engine*/) {}

  void SetEnabled(bool enabled) {
    enabled_ = enabled;
    synced_ = false;
  }
  bool enabled() const { return enabled_; }
  // The breaches the frame checks have found so far, each once, in the order found.
  const std::vector<std::string>& violations() const { return violations_; }
  // Hands the breaches found so far to the caller and forgets them (each is still logged only once).
  std::vector<std::string> TakeViolations() { return std::exchange(violations_, {}); }
  int checkedFrames() const { return checkedFrames_; }
  // How many checks counted every place afresh instead of applying the reports.
  int fullCounts() const { return fullCounts_; }
  // Whether the last frame check found the rule possibly broken (and walked the scenes).
  bool flaggedLastFrame() const { return flagged_; }
  // Every how many checked frames a full count runs whatever the reports say; 0: only
  // when the reports do not tell everything.
  void SetFullCountInterval(int frames) { fullCountInterval_ = frames; }

  // Every breach in the loaded scenes now; empty when the rule holds.
  static std::vector<std::string> Find(const engine::Engine& engine);
  // Whether Find would name a breach now; it builds no text. It may answer yes where
  // Find then names nothing (an item on its way out), never the other way round.
  // It applies the reports since the last call, or counts afresh.
  bool MayBeBroken(const engine::Engine& engine);

  // The reports. Each costs a few loads and, while the check is on, one entry in a list.
  // An item came to (added) or left a stack; null: the entry's object is gone.
  static void NoteStackChange(const ItemStack& stack, const engine::GameObject* item, bool added);
  // An item was parked in (added) or handed out of a pool.
  static void NotePoolChange(const ItemPool& pool, const engine::GameObject& item, bool added);
  // An item was switched on (parked items must stay off).
  static void NoteSwitchedOn(const ObjectController& item);
  // Something the reports cannot describe happened: the next check counts afresh.
  static void NoteRebuild() { rebuilds_.fetch_add(1, std::memory_order_relaxed); }

  // At the end of the frame, after its end-of-frame routines: the frame's item moves are all done.
  int order() const override { return 900; }
  void EndOfFrame(engine::Engine& engine) override;

 private:
  enum class ChangeKind : unsigned char { Came, Left, SwitchedOn };
  struct Change {
    const engine::Component* owner;         // the stack's or pool's owner
    const std::vector<StackObject>* stack;  // or
    const std::vector<AllObjects>* pool;    // (neither for SwitchedOn)
    const ObjectController* item;           // null: no item (an object without one, or gone)
    ChangeKind kind;
  };
  // A place that holds items: watched for its object going and a customer's order changing.
  struct Holder {
    const engine::Component* owner;
    const std::vector<StackObject>* stack;
    const std::vector<AllObjects>* pool;
    const CustomerController* customer;  // the owner when it is a customer
    ObjectType order;                    // the customer's order when last looked at
  };

  bool Tracking() const { return enabled_ && synced_; }
  void Report(const Change& change);
  bool CountAfresh(const engine::Engine& engine);
  // The holder of that stack or pool, listed if it was not.
  size_t Hold(const engine::Component* owner, const std::vector<StackObject>* stack,
              const std::vector<AllObjects>* pool);

  // Bumped by everything that makes the reports incomplete; read at each check.
  static std::atomic<std::uint64_t> rebuilds_;

  std::uint64_t pass_ = 0;  // numbers the checks, for the items' marks
  std::uint64_t seenRebuilds_ = 0;
  bool enabled_ = false;
  bool synced_ = false;       // the items' counts are those of the last full count plus the reports since
  bool recountNext_ = false;  // the last frame had a breach
  bool flagged_ = false;
  int fullCountInterval_ = 60;
  int sinceFullCount_ = 0;
  int checkedFrames_ = 0;
  int fullCounts_ = 0;
  std::vector<Change> changes_;
  std::vector<Holder> holders_;
  std::vector<const ObjectController*> looked_;
  std::vector<std::string> violations_;
  std::set<std::string> seen_;
};

}  // namespace pizzeria

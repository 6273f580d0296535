/*
 * Finds which trigger pairs overlap and tells both sides about exits, enters and stays.
 * ReportTriggers first delivers the exits left pending, then has FindTriggerPairs build the new
 * sorted list and merges it with touching_ to sort pairs into the three phases. Handlers may
 * remove colliders at any moment, so Deliver and DeliverTo check again before each call that the
 * pair still holds; the departures_ counter makes that check cheap while nobody has left. Pending
 * exits are guarded by handles instead, since their colliders may no longer be registered.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ColliderRecordGeometry.h"
#include "engine/physics/FixtureQuery.h"

namespace engine {

using physics_detail::HeightsOverlap;
using physics_detail::QueryBox;
using physics_detail::RecordOf;

namespace {

// The same key for either order: (7, 3) and (3, 7) both give 3 in the high half and 7 in the low
// half. Key order is therefore by lower id, then by higher.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace

// ---- triggers ---------------------------------------------------------------------

ColliderRecord* PhysicsWorld::Find(std::uint32_t id) const {
  // Gives null for an id that is no longer registered, which is how Deliver notices a collider
  // that has left.
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void PhysicsWorld::FindTriggerPairs(std::vector<TriggerPair>& found) {
  // After a change of the collision matrix an untouched pair may have stopped or started to count,
  // so nothing is carried over and every collider is searched around once.
  const bool all = matrixChanged_;
  matrixChanged_ = false;
  // Pairs of two colliders that stayed as they were still overlap.
  if (!all) {
    for (const TriggerPair& pair : touching_) {
      // Pairs with a changed side are dropped here and come back only if the search below finds
      // them again. The merge in ReportTriggers sets entered anew.
      if (!pair.ra->changed && !pair.rb->changed) found.push_back({pair.key, pair.a, pair.b, pair.ra, pair.rb, false});
    }
  }
  // The others are looked for around every collider that moved or changed.
  const bool scan = records_.size() <= scanLimit_;
  for (auto& owned : records_) {
    ColliderRecord& self = *owned;
    if (!all && !self.changed) continue;
    for (b2Fixture* mine = self.body->GetFixtureList(); mine; mine = mine->GetNext()) {
      auto consider = [&](b2Fixture* theirs) {
        ColliderRecord& other = *RecordOf(theirs);
        if (&other == &self || (!self.eventCapable && !other.eventCapable)) return;
        if (!self.isTrigger && !other.isTrigger) return;
        if (&self.collider->gameObject() == &other.collider->gameObject()) return;
        // Colliders of one Rigidbody do not report each other. The null test matters: two
        // colliders without any would otherwise compare as equal.
        if (self.rigidbody && self.rigidbody == other.rigidbody) return;
        if (!settings_.LayersMeet(self.layer, other.layer) || !HeightsOverlap(self, other)) return;
        // The boxes only narrow the search; this tests the actual shapes.
        if (!b2TestOverlap(mine->GetShape(), 0, theirs->GetShape(), 0, self.body->GetTransform(),
                           other.body->GetTransform())) {
          return;
        }
        // Stores the lower id as a, whichever side the search started from, so that both finds of
        // a pair are identical.
        const bool selfFirst = self.id < other.id;
        found.push_back({PairKey(self.id, other.id), selfFirst ? self.id : other.id, selfFirst ? other.id : self.id,
                         selfFirst ? &self : &other, selfFirst ? &other : &self, false});
      };
      const b2AABB& box = mine->GetAABB(0);
      if (!scan) {
        QueryBox(*world_, box, consider);
        continue;
      }
      for (const QueryEntry& entry : queryEntries_) {
        if (entry.maxX < box.lowerBound.x || entry.minX > box.upperBound.x) continue;
        if (entry.maxZ < box.lowerBound.y || entry.minZ > box.upperBound.y) continue;
        for (b2Fixture* theirs = entry.record->body->GetFixtureList(); theirs; theirs = theirs->GetNext()) {
          consider(theirs);
        }
      }
    }
  }
  // Cleared before the handlers for these pairs run, so that a character moved by one of them is
  // marked for the next step's search.
  for (auto& owned : records_) owned->changed = false;
  // A pair turns up twice when both sides changed, and more often with several fixtures. unique
  // needs equal keys side by side, and the merge and FindPair need the list sorted.
  std::sort(found.begin(), found.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
              found.end());
}

void PhysicsWorld::ReportTriggers() {
  ReportPendingExits();

  std::vector<TriggerPair> found;
  found.reserve(touching_.size() + 8);
  FindTriggerPairs(found);

  std::vector<TriggerPair> exits, enters;
  size_t i = 0, j = 0;
  // Merges two lists sorted by key. With 3 and 5 touching before and 5 and 8 found now, 3 exits, 8
  // enters, and 5 is marked as entered already.
  while (i < touching_.size() || j < found.size()) {
    if (j == found.size() || (i < touching_.size() && touching_[i].key < found[j].key)) {
      exits.push_back(touching_[i++]);
    } else if (i == touching_.size() || found[j].key < touching_[i].key) {
      enters.push_back(found[j++]);
    } else {
      found[j++].entered = true;
      ++i;
    }
  }
  // The new list must be in place before any handler runs, because FindPair looks pairs up in it
  // and Deliver compares departures_ with pairsFoundAt_.
  touching_ = std::move(found);
  pairsFoundAt_ = departures_;

  for (const TriggerPair& pair : exits) Deliver(pair, Phase::Exit);
  for (const TriggerPair& pair : enters) {
    // Looked up again, since an earlier handler may have caused this pair to be dropped.
    if (TriggerPair* current = FindPair(pair.key)) {
      // Set before delivering: the handler may change touching_, after which current must not be
      // used.
      current->entered = true;
      Deliver(*current, Phase::Enter);
    }
  }
  // Only a collider leaving changes the list while it is reported.
  const std::uint64_t departuresBefore = departures_;
  std::vector<std::uint64_t> stays;
  stays.reserve(touching_.size());
  for (const TriggerPair& pair : touching_) stays.push_back(pair.key);
  for (size_t n = 0; n < stays.size(); ++n) {
    // stays was copied in the order of touching_, so index n fits while nobody has left; after
    // that the pair is searched by key.
    TriggerPair* pair = departures_ == departuresBefore ? &touching_[n] : FindPair(stays[n]);
    if (pair && pair->entered) Deliver(*pair, Phase::Stay);
  }
}

PhysicsWorld::TriggerPair* PhysicsWorld::FindPair(std::uint64_t key) {
  // A binary search, right only while touching_ is sorted by key.
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const TriggerPair& p, std::uint64_t k) { return p.key < k; });
  return it != touching_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::ReportPendingExits() {
  // The list is taken out first, so exits that handlers add while this runs wait for the next
  // report and do not disturb the loop.
  std::vector<PendingExit> exits = std::move(pendingExits_);
  pendingExits_.clear();
  for (const PendingExit& exit : exits) {
    auto valid = [&] { return exit.a && exit.b; };
    if (!valid()) continue;
    DeliverTo(*exit.a, *exit.b, Phase::Exit, valid);
    // The first side's handlers may have destroyed either collider, so the handles are tested
    // again.
    if (valid()) DeliverTo(*exit.b, *exit.a, Phase::Exit, valid);
  }
}

void PhysicsWorld::Deliver(const TriggerPair& found, Phase phase) {
  // Handlers may switch colliders off or destroy them; the pair is looked at
  // again only after some collider has left.
  const TriggerPair pair = found;
  std::uint64_t seen = departures_;
  // With no departure since the pairs were found, the stored record pointers hold and no lookup is
  // needed. Otherwise both ids must still lead to the same records, and the pair must still be
  // listed, except for an exit, which has already left touching_.
  bool valid = departures_ == pairsFoundAt_ ||
               (Find(pair.a) == pair.ra && Find(pair.b) == pair.rb && (phase == Phase::Exit || FindPair(pair.key)));
  auto stillValid = [&] {
    // Once false, the answer stays false; the lookups are repeated only when the counter has moved
    // since the last check.
    if (!valid || seen == departures_) return valid;
    seen = departures_;
    valid = Find(pair.a) == pair.ra && Find(pair.b) == pair.rb && (phase == Phase::Exit || FindPair(pair.key));
    return valid;
  };
  if (!valid) return;
  Collider& a = *pair.ra->collider;
  Collider& b = *pair.rb->collider;
  DeliverTo(a, b, phase, stillValid);
  if (stillValid()) DeliverTo(b, a, phase, stillValid);
}

template <class StillValid>
void PhysicsWorld::DeliverTo(Collider& self, Collider& other, Phase phase, StillValid&& stillValid) {
  GameObject& object = self.gameObject();
  if (!object.activeInHierarchy()) return;  // an inactive object hears nothing
  if (object.scene().isUnloading() || other.gameObject().scene().isUnloading()) return;
  const char* hook = phase == Phase::Enter  ? "OnTriggerEnter"
                     : phase == Phase::Stay ? "OnTriggerStay"
                                            : "OnTriggerExit";
  // The count is fixed at the start, so a component added by a handler does not get this event;
  // the second bound in the loop covers a list that shrinks meanwhile.
  const size_t count = object.components().size();
  for (size_t i = 0; i < count && i < object.components().size(); ++i) {
    // Asked before each component, because the previous one's handler may have ended the pair.
    if (!stillValid()) return;
    Component& component = *object.components()[i];
    Engine::SafeCall(component, hook, [&] {
      switch (phase) {
        case Phase::Enter: component.OnTriggerEnter(other); break;
        case Phase::Stay: component.OnTriggerStay(other); break;
        case Phase::Exit: component.OnTriggerExit(other); break;
      }
    });
  }
}

void PhysicsWorld::OnColliderDestroyed(Collider& collider) {
  Unregister(collider);
  std::vector<PendingExit> mine;
  // Runs after Unregister, so exits queued by that call are included. Taking them out of
  // pendingExits_ keeps the next step from reporting them again.
  std::erase_if(pendingExits_, [&](const PendingExit& exit) {
    if (exit.a.get() != &collider && exit.b.get() != &collider) return false;
    mine.push_back(exit);
    return true;
  });
  for (const PendingExit& exit : mine) {
    auto valid = [&] { return exit.a && exit.b; };
    if (!valid()) continue;
    Collider& a = *exit.a;
    Collider& b = *exit.b;
    // A side whose object is itself queued for destruction is not told; only the one that stays
    // is.
    if (!a.gameObject().isDestroyQueued()) DeliverTo(a, b, Phase::Exit, valid);
    if (valid() && !b.gameObject().isDestroyQueued()) DeliverTo(b, a, Phase::Exit, valid);
  }
}

}  // namespace engine

/*
 * Answers ray and point queries against the registered colliders. Box2D knows only the floor
 * plane, so outlines are tested there and heights are compared separately with each record's
 * bottom and top. Both ray calls go through FindAlongRay, which fills the shared found_ list with
 * one find per collider, either by scanning the packed query entries or by walking Box2D's tree;
 * the caller then orders the finds and turns them into hits. As found_ is reused, each ray
 * overwrites the finds of the one before.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ColliderRecordGeometry.h"
#include "engine/physics/FixtureQuery.h"

namespace engine {

using physics_detail::Bottom;
using physics_detail::LayerBit;
using physics_detail::QueryBox;
using physics_detail::RecordOf;
using physics_detail::Top;

namespace {

// Rays default to an infinite maxDistance, and an infinite end point would spoil the arithmetic
// (infinity times a zero component is not a number), so the reach is capped here.
constexpr float kLongestRay = 1.0e4f;
// The packed boxes are a little wider than the fixtures, so that rounding never
// drops a fixture the exact test would keep.
constexpr float kLookMargin = 1e-3f;

// Lets a lambda serve as a Box2D ray callback. Its return value steers the cast: -1 skips the
// fixture, 1 goes on with the ray at full length.
template <class F>
class RayQuery : public b2RayCastCallback {
 public:
  explicit RayQuery(F f) : f_(std::move(f)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    return f_(fixture, point, normal, fraction);
  }

 private:
  F f_;
};

}  // namespace

// ---- queries ----------------------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderRecord& record, const RaycastFilter& filter) const {
  // The cheap bit tests come first, the tag and the walk up the hierarchy last. An empty tag or a
  // null ignore turns that test off; a given ignore leaves out the object and everything below it.
  if (!((filter.layerMask >> record.layer) & 1u)) return false;
  if (record.isTrigger && !filter.hitTriggers) return false;
  if (!filter.tag.empty() && !record.collider->gameObject().CompareTag(filter.tag)) return false;
  if (!filter.ignore) return true;
  const GameObject& object = record.collider->gameObject();
  return &object != filter.ignore && !object.IsDescendantOf(*filter.ignore);
}

// Must be called again whenever the record's layer, trigger flag, fixtures or body position
// change, since the scans reject colliders by this entry alone. The record's index has to be a
// valid slot in queryEntries_.
void PhysicsWorld::RefreshQueryEntry(ColliderRecord& record) {
  QueryEntry& entry = queryEntries_[record.index];
  entry.record = &record;
  entry.layerBit = LayerBit(record.layer);
  entry.trigger = record.isTrigger ? 1 : 0;
  b2AABB box;
  // Starting inside out lets the first Combine take over the fixture's box. A body without
  // fixtures keeps the inverted box, which no overlap test accepts.
  box.lowerBound.Set(kInfinity, kInfinity);
  box.upperBound.Set(-kInfinity, -kInfinity);
  for (const b2Fixture* fixture = record.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    box.Combine(fixture->GetAABB(0));
  }
  entry.minX = box.lowerBound.x - kLookMargin;
  entry.minZ = box.lowerBound.y - kLookMargin;
  entry.maxX = box.upperBound.x + kLookMargin;
  entry.maxZ = box.upperBound.y + kLookMargin;
}

// Sets unit to the normalised direction and leaves found_ unsorted. When it returns false, found_
// is empty and unit has not been set, so callers must not read it.
bool PhysicsWorld::FindAlongRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                const RaycastFilter& filter, glm::vec3& unit) {
  found_.clear();
  const float length = glm::length(direction);
  // Written as negated comparisons so that a NaN length or distance is turned away too.
  if (!(length > 1e-6f) || !(maxDistance > 0)) return false;
  SyncRecentlyRegistered();
  const glm::vec3 d = direction / length;
  unit = d;
  const float reach = std::min(maxDistance, kLongestRay);
  // Keeps one find per collider, the nearest: fixtures of the same record met at 5 and then at 3
  // leave a single find at 3.
  auto keep = [&](ColliderRecord& record, float distance, const glm::vec3& normal) {
    for (RayFind& find : found_) {
      if (find.record == &record) {
        if (distance < find.distance) {
          find.distance = distance;
          find.normal = normal;
        }
        return;
      }
    }
    found_.push_back({&record, distance, normal});
  };
  // The colliders whose first look meets the floor box [lo, hi]: their layer is
  // in the mask, they are no trigger the filter leaves out, their box overlaps.
  const bool scan = records_.size() <= scanLimit_;
  auto forEachNear = [&](const b2Vec2& lo, const b2Vec2& hi, auto&& visit) {
    const std::uint32_t mask = filter.layerMask;
    // A mask for the entry's trigger field: 1 drops triggers, 0 lets them through.
    const std::uint32_t skipTriggers = filter.hitTriggers ? 0 : 1;
    for (const QueryEntry& entry : queryEntries_) {
      // Across the shop first: that leaves out most.
      if (entry.maxX < lo.x || entry.minX > hi.x) continue;
      if (entry.maxZ < lo.y || entry.minZ > hi.y) continue;
      if (!(entry.layerBit & mask) || (entry.trigger & skipTriggers)) continue;
      visit(entry);
    }
  };

  const glm::vec2 flat(d.x, d.z);
  // Too little sideways travel for a floor ray cast, so the ray is taken as a vertical line
  // through one point.
  if (glm::length(flat) < 1e-4f) {
    // Straight up or down: the volumes over or under the point.
    const b2Vec2 p(origin.x, origin.z);
    // The span of heights the ray covers. From y = 5 straight down with a reach of 3 it is 2 to 5,
    // so a top at 1 is missed and a top at 3 is met at distance 2.
    const float low = std::min(origin.y, origin.y + d.y * reach);
    const float high = std::max(origin.y, origin.y + d.y * reach);
    auto meets = [&](ColliderRecord& record, b2Fixture& fixture) {
      if (Bottom(record) > high || Top(record) < low || !fixture.TestPoint(p)) return false;
      if (!Accepts(record, filter)) return false;
      const float distance =
          d.y > 0 ? std::max(0.0f, Bottom(record) - origin.y) : std::max(0.0f, origin.y - Top(record));
      // The normal faces back along the ray.
      keep(record, distance, -d);
      return true;
    };
    if (scan) {
      forEachNear(p, p, [&](const QueryEntry& entry) {
        ColliderRecord& record = *entry.record;
        for (b2Fixture* fixture = record.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
          // Heights belong to the record, so another fixture of it would give the same distance
          // and normal.
          if (meets(record, *fixture)) break;
        }
      });
    } else {
      // The tree is searched by box, so the point gets a tiny one; TestPoint then decides.
      b2AABB box;
      box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
      box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
      QueryBox(*world_, box, [&](b2Fixture* fixture) { meets(*RecordOf(fixture), *fixture); });
    }
    return true;
  }

  const glm::vec2 start(origin.x, origin.z);
  // flat is the floor part of the unit direction and is not lengthened to 1, so a fraction of this
  // segment times reach is the distance along the ray in space. For direction (0.6, 0.8, 0) and
  // reach 10 the floor segment is 6 long, and fraction 0.5 means distance 5 and a climb of 4.
  const glm::vec2 end = start + flat * reach;
  auto meets = [&](ColliderRecord& record, float fraction, const b2Vec2& normal) {
    const float distance = fraction * reach;
    const float y = origin.y + d.y * distance;
    // The height is judged where the ray crosses the outline.
    if (y < Bottom(record) || y > Top(record)) return false;
    if (!Accepts(record, filter)) return false;
    keep(record, distance, glm::vec3(normal.x, 0, normal.y));
    return true;
  };
  if (scan) {
    // The same test Box2D's own ray cast makes of each fixture.
    b2RayCastInput input;
    input.p1.Set(start.x, start.y);
    input.p2.Set(end.x, end.y);
    input.maxFraction = 1;
    forEachNear(b2Min(input.p1, input.p2), b2Max(input.p1, input.p2), [&](const QueryEntry& entry) {
      ColliderRecord& record = *entry.record;
      for (b2Fixture* fixture = record.body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2RayCastOutput output;
        if (fixture->RayCast(&output, input, 0)) meets(record, output.fraction, output.normal);
      }
    });
  } else {
    RayQuery query([&](b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) -> float {
      ColliderRecord& record = *RecordOf(fixture);
      if (!((filter.layerMask >> record.layer) & 1u) || (record.isTrigger && !filter.hitTriggers)) return -1;
      // Returning 1 rather than the fraction keeps the ray unclipped, so that farther colliders
      // are reported as well; RaycastAll needs them.
      return meets(record, fraction, normal) ? 1 : -1;
    });
    world_->RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
  }
  return true;
}

RaycastHit PhysicsWorld::MakeHit(const RayFind& find, const glm::vec3& origin, const glm::vec3& unit) const {
  RaycastHit hit;
  hit.collider = find.record->collider;
  hit.point = origin + unit * find.distance;
  hit.normal = find.normal;
  hit.distance = find.distance;
  hit.tag = find.record->collider->gameObject().tag();
  return hit;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const RaycastFilter& filter) {
  std::vector<RaycastHit> hits;
  glm::vec3 unit;
  if (!FindAlongRay(origin, direction, maxDistance, filter, unit)) return hits;
  // Ties go to the lower id, so the order does not depend on whether the scan or the tree found
  // them.
  std::sort(found_.begin(), found_.end(), [](const RayFind& x, const RayFind& y) {
    return x.distance != y.distance ? x.distance < y.distance : x.record->id < y.record->id;
  });
  hits.reserve(found_.size());
  for (const RayFind& find : found_) hits.push_back(MakeHit(find, origin, unit));
  return hits;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           const RaycastFilter& filter) {
  glm::vec3 unit;
  const RayFind* nearest = nullptr;
  if (FindAlongRay(origin, direction, maxDistance, filter, unit)) {
    // Picks in one pass, without sorting, the find that RaycastAll would put first, by the same
    // tie rule.
    for (const RayFind& find : found_) {
      if (!nearest || find.distance < nearest->distance ||
          (find.distance == nearest->distance && find.record->id < nearest->record->id)) {
        nearest = &find;
      }
    }
  }
  // A miss resets hit, so nothing from an earlier ray is left in it.
  hit = nearest ? MakeHit(*nearest, origin, unit) : RaycastHit{};
  return nearest != nullptr;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(const glm::vec3& point, const RaycastFilter& filter) {
  SyncRecentlyRegistered();
  std::vector<ColliderRecord*> found;
  const b2Vec2 p(point.x, point.z);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  // The box search may return fixtures that are merely near, and one collider through several
  // fixtures; TestPoint and the search in found deal with these. Heights are not compared.
  QueryBox(*world_, box, [&](b2Fixture* fixture) {
    ColliderRecord* record = RecordOf(fixture);
    if (!Accepts(*record, filter) || !fixture->TestPoint(p)) return;
    if (std::find(found.begin(), found.end(), record) == found.end()) found.push_back(record);
  });
  // Sorted by id, because the tree's order depends on how it happens to be built.
  std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider*> colliders;
  for (ColliderRecord* record : found) colliders.push_back(record->collider);
  return colliders;
}

}  // namespace engine

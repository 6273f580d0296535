#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ColliderRecordGeometry.h"
#include "engine/physics/FixtureQuery.h"

namespace engine {

using physics_detail::Bottom;
using physics_detail::QueryBox;
using physics_detail::RecordOf;
using physics_detail::Top;

namespace {

constexpr float kLongestRay = 1.0e4f;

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
  if (!((filter.layerMask >> record.layer) & 1u)) return false;
  if (record.isTrigger && !filter.hitTriggers) return false;
  return filter.tag.empty() || record.collider->gameObject().CompareTag(filter.tag);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const RaycastFilter& filter) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !(maxDistance > 0)) return hits;
  SyncRecentlyRegistered();
  const glm::vec3 d = direction / length;
  const float reach = std::min(maxDistance, kLongestRay);
  std::vector<std::pair<ColliderRecord*, RaycastHit>> found;
  auto keep = [&](ColliderRecord& record, float distance, const glm::vec3& normal) {
    for (auto& [r, hit] : found) {
      if (r == &record) {
        if (distance < hit.distance) {
          hit.distance = distance;
          hit.normal = normal;
        }
        return;
      }
    }
    RaycastHit hit;
    hit.distance = distance;
    hit.normal = normal;
    found.emplace_back(&record, hit);
  };

  const glm::vec2 flat(d.x, d.z);
  if (glm::length(flat) < 1e-4f) {
    // Straight up or down: the volumes over or under the point.
    const b2Vec2 p(origin.x, origin.z);
    const float low = std::min(origin.y, origin.y + d.y * reach);
    const float high = std::max(origin.y, origin.y + d.y * reach);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    QueryBox(*world_, box, [&](b2Fixture* fixture) {
      ColliderRecord& record = *RecordOf(fixture);
      if (!Accepts(record, filter) || !fixture->TestPoint(p)) return;
      if (Bottom(record) > high || Top(record) < low) return;
      const float distance =
          d.y > 0 ? std::max(0.0f, Bottom(record) - origin.y) : std::max(0.0f, origin.y - Top(record));
      keep(record, distance, -d);
    });
  } else {
    const glm::vec2 start(origin.x, origin.z);
    const glm::vec2 end = start + flat * reach;
    RayQuery query([&](b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) -> float {
      ColliderRecord& record = *RecordOf(fixture);
      if (!Accepts(record, filter)) return -1;
      const float distance = fraction * reach;
      const float y = origin.y + d.y * distance;
      if (y < Bottom(record) || y > Top(record)) return -1;
      keep(record, distance, glm::vec3(normal.x, 0, normal.y));
      return 1;
    });
    world_->RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
  }

  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first->id < y.first->id;
  });
  for (auto& [record, hit] : found) {
    hit.collider = record->collider;
    hit.point = origin + d * hit.distance;
    hit.tag = record->collider->gameObject().tag();
    hits.push_back(std::move(hit));
  }
  return hits;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           const RaycastFilter& filter) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, filter);
  if (hits.empty()) {
    hit = RaycastHit{};
    return false;
  }
  hit = std::move(hits.front());
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(const glm::vec3& point, const RaycastFilter& filter) {
  SyncRecentlyRegistered();
  std::vector<ColliderRecord*> found;
  const b2Vec2 p(point.x, point.z);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  QueryBox(*world_, box, [&](b2Fixture* fixture) {
    ColliderRecord* record = RecordOf(fixture);
    if (!Accepts(*record, filter) || !fixture->TestPoint(p)) return;
    if (std::find(found.begin(), found.end(), record) == found.end()) found.push_back(record);
  });
  std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider*> colliders;
  for (ColliderRecord* record : found) colliders.push_back(record->collider);
  return colliders;
}

}  // namespace engine

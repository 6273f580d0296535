#pragma once

#include <utility>

#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/ColliderRecord.h"

namespace engine::physics_detail {

// Looking up the colliders whose fixtures overlap a box of the Box2D world.

inline ColliderRecord* RecordOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

template <class F>
class AabbQuery : public b2QueryCallback {
 public:
  explicit AabbQuery(F f) : f_(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    f_(fixture);
    return true;
  }

 private:
  F f_;
};

template <class F>
inline void QueryBox(b2World& world, const b2AABB& box, F f) {
  AabbQuery<F> query(std::move(f));
  world.QueryAABB(&query, box);
}

}  // namespace engine::physics_detail

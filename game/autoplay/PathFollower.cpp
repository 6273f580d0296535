/*
 * Turns a route over the navigation mesh into a walking direction, one call at a time. Plan stores
 * the target, fills corners_ and sets next_ back to the first corner; when keep-out areas are set,
 * it then bends the route round them. Direction moves next_ on as corners are reached and steers
 * for the target itself after the last one, while RemainingLength measures from the same next_
 * without moving it. Keep-out areas are read during planning, so a new set has no effect until the
 * next Plan. Distances are measured on the floor, so height never counts.
 */
#include "game/autoplay/PathFollower.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FloorPlane.h"
#include "engine/nav/NavigationWorld.h"

namespace pizzeria {
namespace {

constexpr auto Flat = engine::FloorPlane::Offset;

// Strict on all four sides: a point exactly on the edge is outside. The y of the bounds is world
// z.
bool Contains(const engine::FloorBounds& area, const glm::vec3& p) {
  return p.x > area.min.x && p.x < area.max.x && p.z > area.min.y && p.z < area.max.y;
}

// Whether the floor segment a-b passes through the inside of `area` (slab clipping).
bool Crosses(const engine::FloorBounds& area, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec2 from(a.x, a.z);
  const glm::vec2 step = Flat(a, b);
  // The part of a-b still inside, as fractions of its length. With the area at x 2 to 4 and a
  // segment from x 0 to 8, the x axis narrows it to 0.25 to 0.5.
  float enter = 0, leave = 1;
  for (int axis = 0; axis < 2; ++axis) {
    // Parallel to this axis's sides: dividing by the step would blow up, so the start alone
    // decides.
    if (std::abs(step[axis]) < 1e-6f) {
      if (from[axis] <= area.min[axis] || from[axis] >= area.max[axis]) return false;
      continue;
    }
    float t0 = (area.min[axis] - from[axis]) / step[axis];
    float t1 = (area.max[axis] - from[axis]) / step[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    // Equality counts as a miss, so a segment that merely touches a corner is not a crossing.
    if (enter >= leave) return false;
  }
  return true;
}

float Length(const std::vector<glm::vec3>& walk) {
  float length = 0;
  for (size_t i = 1; i < walk.size(); ++i) length += glm::length(Flat(walk[i - 1], walk[i]));
  return length;
}

}  // namespace

// A point passes if the nearest mesh position lies within 5 cm of it on the floor. With no mesh
// built, any point passes.
bool PathFollower::OnMesh(const glm::vec3& point) const {
  const engine::NavigationWorld* navigation = engine_.FindSystem<engine::NavigationWorld>();
  if (!navigation || !navigation->isBuilt()) return true;
  engine::NavMeshHit hit;
  if (!navigation->SamplePosition(point, hit, 0.5f, engine::NavMeshQueryFilter{})) return false;
  return glm::length(Flat(point, hit.position)) < 0.05f;
}

void PathFollower::GoRoundKeptOutAreas(const glm::vec3& from) {
  std::vector<glm::vec3> walk{from};
  walk.insert(walk.end(), corners_.begin(), corners_.end());
  walk.push_back(target_);
  for (const engine::FloorBounds& kept : keepOut_) {
    const engine::FloorBounds wide = kept.Expanded(kKeepOutMargin);
    // Tested with the margin included: a target 0.4 outside the area still counts as inside, and
    // the area is left alone.
    if (Contains(wide, from) || Contains(wide, target_)) continue;
    // Segments may run along the detour's own edges: test against a slightly smaller area.
    const engine::FloorBounds solid = kept.Expanded(kKeepOutMargin - 0.05f);
    const float y = from.y;
    // In order round the rectangle, so c + 1 and c + 3 modulo 4 are the neighbours that share a
    // side with c.
    const glm::vec3 round[4] = {{wide.min.x, y, wide.min.y},
                                {wide.max.x, y, wide.min.y},
                                {wide.max.x, y, wide.max.y},
                                {wide.min.x, y, wide.max.y}};
    bool usable[4];
    for (int c = 0; c < 4; ++c) usable[c] = OnMesh(round[c]);
    for (size_t i = 0; i + 1 < walk.size(); ++i) {
      const glm::vec3 a = walk[i], b = walk[i + 1];
      if (!Crosses(solid, a, b)) continue;
      // Round one corner, or two neighbouring ones, whichever way is shortest.
      std::vector<glm::vec3> best;
      float bestLength = 0;
      // Keeps the shortest detour whose legs all stay out of the area. bestLength means nothing
      // while best is empty.
      auto consider = [&](std::vector<glm::vec3> via) {
        std::vector<glm::vec3> detour{a};
        detour.insert(detour.end(), via.begin(), via.end());
        detour.push_back(b);
        for (size_t k = 0; k + 1 < detour.size(); ++k) {
          if (Crosses(solid, detour[k], detour[k + 1])) return;
        }
        const float length = Length(detour);
        if (best.empty() || length < bestLength) {
          best = std::move(via);
          bestLength = length;
        }
      };
      for (int c = 0; c < 4; ++c) {
        if (!usable[c]) continue;
        consider({round[c]});
        const int next = (c + 1) % 4, previous = (c + 3) % 4;
        if (usable[next]) consider({round[c], round[next]});
        if (usable[previous]) consider({round[c], round[previous]});
      }
      if (best.empty()) continue;  // no way round on the mesh: walk through
      walk.insert(walk.begin() + static_cast<std::ptrdiff_t>(i) + 1, best.begin(), best.end());
      // Skips the legs just checked. Two points inserted at i = 0 give a, p, q, b; i becomes 2 and
      // the loop's increment lands on b.
      i += best.size();
    }
  }
  // The start and target were added so that the first and last legs were tested too; corners_
  // holds just what lies between.
  corners_.assign(walk.begin() + 1, walk.end() - 1);
}

void PathFollower::Plan(const glm::vec3& from, const glm::vec3& target) {
  target_ = target;
  planned_ = true;
  next_ = 0;
  corners_.clear();
  complete_ = false;
  const engine::NavigationWorld* navigation = engine_.FindSystem<engine::NavigationWorld>();
  if (!navigation || !navigation->isBuilt() ||
      !navigation->CalculatePath(from, target, engine::NavMeshQueryFilter{}, corners_, &complete_)) {
    corners_ = {target};
    // True here means there is no mesh to say otherwise. If a built mesh finds no route, the walk
    // is still a straight line but stays marked incomplete.
    complete_ = navigation == nullptr || !navigation->isBuilt();
  }
  if (!keepOut_.empty()) GoRoundKeptOutAreas(from);
}

glm::vec2 PathFollower::Direction(const glm::vec3& position, float arrival) {
  if (!planned_) return {0, 0};
  while (next_ < corners_.size() && glm::length(Flat(position, corners_[next_])) < kCornerReach) ++next_;
  const glm::vec3& aim = next_ < corners_.size() ? corners_[next_] : target_;
  const glm::vec2 toAim = Flat(position, aim);
  const float toTarget = glm::length(Flat(position, target_));
  // Arrival waits until the corners are used up; otherwise a route passing close to the target on
  // the far side of an obstacle would stop there.
  if (next_ >= corners_.size() && toTarget < arrival) return {0, 0};
  const float length = glm::length(toAim);
  return length > 1e-5f ? toAim / length : glm::vec2(0, 0);
}

float PathFollower::RemainingLength(const glm::vec3& position) const {
  glm::vec3 from = position;
  float length = 0;
  for (size_t i = next_; i < corners_.size(); ++i) {
    length += glm::length(Flat(from, corners_[i]));
    from = corners_[i];
  }
  return length + glm::length(Flat(from, target_));
}

}  // namespace pizzeria

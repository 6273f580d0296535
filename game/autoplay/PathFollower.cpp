#include "game/autoplay/PathFollower.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/nav/NavigationWorld.h"

namespace pizzeria {
namespace {

glm::vec2 Flat(const glm::vec3& from, const glm::vec3& to) { return {to.x - from.x, to.z - from.z}; }

}  // namespace

void PathFollower::Plan(const glm::vec3& from, const glm::vec3& target) {
  target_ = target;
  planned_ = true;
  next_ = 0;
  corners_.clear();
  complete_ = false;
  const engine::NavigationWorld* navigation = engine_.FindSystem<engine::NavigationWorld>();
  if (navigation && navigation->isBuilt() &&
      navigation->CalculatePath(from, target, engine::NavMeshQueryFilter{}, corners_, &complete_)) {
    return;
  }
  corners_ = {target};
  complete_ = navigation == nullptr || !navigation->isBuilt();
}

glm::vec2 PathFollower::Direction(const glm::vec3& position, float arrival) {
  if (!planned_) return {0, 0};
  while (next_ < corners_.size() && glm::length(Flat(position, corners_[next_])) < kCornerReach) ++next_;
  const glm::vec3& aim = next_ < corners_.size() ? corners_[next_] : target_;
  const glm::vec2 toAim = Flat(position, aim);
  const float toTarget = glm::length(Flat(position, target_));
  if (next_ >= corners_.size() && toTarget < arrival) return {0, 0};
  const float length = glm::length(toAim);
  return length > 1e-5f ? toAim / length : glm::vec2(0, 0);
}

}  // namespace pizzeria

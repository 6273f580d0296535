#pragma once

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace pizzeria {

// A leaf's world yaw has reached a target when the two differ by less than a
// hundredth of a degree, either way round the circle. The yaw reads 0 to 360 and a
// target may be negative (-90 is 270): the difference is taken round the circle.
inline bool YawReached(const engine::GameObject* leaf, float targetYaw) {
  if (!leaf) return true;
  const float difference = std::fmod(std::fabs(leaf->transform().eulerAngles().y - targetYaw), 360.0f);
  return difference < 0.01f || difference > 359.99f;
}

// Turns a leaf a fraction of the way from its current rotation to the yaw.
inline void TurnTowardsYaw(engine::GameObject* leaf, float yaw, float fraction) {
  if (!leaf) return;
  engine::Transform& transform = leaf->transform();
  const glm::quat target = engine::Transform::FromEuler({0, yaw, 0});
  const float t = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
  transform.SetRotation(glm::slerp(transform.rotation(), target, t));
}

}  // namespace pizzeria

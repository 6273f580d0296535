/*
 * Keeps the local pose as the source of truth and derives the world pose from it on demand.
 * Setters change local values and mark the subtree stale; the next world read recomputes through
 * the parents and caches the result. World setters first convert their value into the parent's
 * space, then take the same local path.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {
namespace {

float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0) wrapped += 360.0f;
  // -90 becomes 270, while 359.9997 becomes 0, so noise around zero doesn't read as nearly a full
  // turn.
  if (wrapped >= 359.9995f) wrapped = 0;  // rounding just below a full turn
  return wrapped;
}

}  // namespace

glm::quat Transform::FromEuler(const glm::vec3& degrees) {
  const glm::quat qx = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
  // Quaternion products act from right to left: z first, then x, then y. ToEuler relies on this
  // same order.
  return glm::normalize(qy * qx * qz);
}

glm::vec3 Transform::ToEuler(const glm::quat& rotation) {
  // R = Ry * Rx * Rz; glm stores columns, so r(row, col) = m[col][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  auto r = [&](int row, int col) { return m[col][row]; };
  // Element (1, 2) is -sin(x). Rounding can push it slightly past 1, where asin would give
  // not-a-number.
  const float sinX = std::clamp(-r(1, 2), -1.0f, 1.0f);
  float x = std::asin(sinX);
  float y, z;
  if (std::abs(sinX) < 0.99999f) {
    y = std::atan2(r(0, 2), r(2, 2));
    z = std::atan2(r(1, 0), r(1, 1));
  } else {  // looking straight up or down: roll folds into yaw
    // Near 90 degrees of pitch cos(x) vanishes, and with it both arguments of the usual atan2
    // calls, so yaw is read from the first column with roll taken as 0.
    y = std::atan2(-r(2, 0), r(0, 0));
    z = 0;
  }
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Transform* Transform::parent() const {
  if (!hasGameObject()) return nullptr;
  GameObject* p = gameObject().parent();
  return p ? &p->transform() : nullptr;
}

void Transform::RecomputeWorld() const {
  const glm::mat4 local = glm::translate(glm::mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1), localScale_);
  if (const Transform* p = parent()) {
    // Refreshes a stale parent first, so a transform never turns fresh below a stale one;
    // MarkWorldStale's early stop depends on that.
    const WorldPose& above = p->World();
    world_.matrix = above.matrix * local;
    world_.position = glm::vec3(above.matrix * glm::vec4(localPosition_, 1));
    world_.rotation = glm::normalize(above.rotation * localRotation_);
    // Scales multiply axis by axis, ignoring rotation; a skew from uneven scales shows only in the
    // matrix.
    world_.scale = above.scale * localScale_;
  } else {
    world_.matrix = local;
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  worldStale_ = false;
}

void Transform::MarkWorldStale() {
  if (worldStale_) return;
  worldStale_ = true;
  // Several changes between two reads count once. poseStamp() refreshes the pose before returning,
  // so the next change is sure to raise the number.
  ++poseStamp_;
  if (!hasGameObject()) return;
  for (const auto& child : gameObject().children()) child->transform().MarkWorldStale();
}

void Transform::SetPosition(const glm::vec3& p) {
  const Transform* par = parent();
  SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const glm::quat& q) {
  const Transform* par = parent();
  // World rotation is parent * local, so the parent's inverse goes on the left.
  AssignLocalRotation(glm::normalize(par ? glm::inverse(par->rotation()) * q : q));
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1));
}

void Transform::LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp) {
  const glm::vec3 direction = worldPoint - position();
  if (glm::length(direction) < 1e-6f) return;
  const glm::vec3 f = glm::normalize(direction);
  glm::vec3 r = glm::cross(worldUp, f);
  // Looking along worldUp leaves no sideways axis, so +z stands in for up.
  if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
  r = glm::normalize(r);
  const glm::vec3 u = glm::cross(f, r);
  // The columns are where local x, y and z end up, with z on the viewing direction.
  SetRotation(glm::quat_cast(glm::mat3(r, u, f)));
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  gameObject().SetParent(newParent ? &newParent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return static_cast<int>(gameObject().children().size()); }

Transform& Transform::GetChild(int index) const {
  // at() throws for a bad index; a negative one turns into a huge size_t and throws as well.
  return gameObject().children().at(static_cast<size_t>(index))->transform();
}

}  // namespace engine

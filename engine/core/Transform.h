#pragma once

#include <cstdint>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

// Position, rotation and scale relative to the parent. Axes: y up, z forward,
// x right. Euler angles are degrees, applied z first, then x, then y, so a yaw
// of 90 turns +z into +x.
class Transform : public Component {
 public:
  // Local pose.
  const glm::vec3& localPosition() const { return localPosition_; }
  const glm::quat& localRotation() const { return localRotation_; }
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    MarkWorldStale();
  }
  void SetLocalRotation(const glm::quat& q) { AssignLocalRotation(glm::normalize(q)); }
  void SetLocalScale(const glm::vec3& s) {
    if (s == localScale_) return;
    localScale_ = s;
    MarkWorldStale();
  }
  glm::vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetLocalEulerAngles(const glm::vec3& degrees) { AssignLocalRotation(FromEuler(degrees)); }

  // World pose, kept from the last time it was asked for until this transform or one
  // of its parents changes.
  glm::vec3 position() const { return World().position; }
  glm::quat rotation() const { return World().rotation; }
  glm::vec3 lossyScale() const { return World().scale; }
  glm::vec3 eulerAngles() const { return ToEuler(rotation()); }
  void SetPosition(const glm::vec3& p);
  void SetRotation(const glm::quat& q);
  void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEuler(degrees)); }

  glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

  glm::mat4 localToWorldMatrix() const { return World().matrix; }
  glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
  glm::vec3 TransformPoint(const glm::vec3& local) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(rotation()) * world; }

  void Translate(const glm::vec3& worldDelta) { SetPosition(position() + worldDelta); }
  // Turns the forward axis towards a world point, keeping up as close to +y as it can.
  void LookAt(const glm::vec3& worldPoint, const glm::vec3& worldUp = {0, 1, 0});

  // Hierarchy (the game object owns the tree; these are shortcuts).
  Transform* parent() const;
  // Moves under a new parent (nullptr: a root of the same scene). With worldPositionStays
  // the world pose is kept, otherwise the local pose is.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  Transform& GetChild(int index) const;

  static glm::quat FromEuler(const glm::vec3& degrees);
  // Angles in [0, 360).
  static glm::vec3 ToEuler(const glm::quat& rotation);

  // Marks the world pose of this transform and of everything under it for recomputing
  // (the object changed parent). A stale transform's children are always stale too, so
  // the walk stops at the first one that already is.
  void MarkWorldStale();

  // A number that changes whenever the world pose may have changed (this transform or
  // a parent moved), so a reader can keep what it derived from the pose until then.
  std::uint32_t poseStamp() const {
    World();
    return poseStamp_;
  }

 private:
  struct WorldPose {
    glm::mat4 matrix{1};
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
  };
  const WorldPose& World() const {
    if (worldStale_) RecomputeWorld();
    return world_;
  }
  void RecomputeWorld() const;
  void AssignLocalRotation(const glm::quat& q) {
    if (q == localRotation_) return;
    localRotation_ = q;
    MarkWorldStale();
  }

  mutable WorldPose world_;
  mutable bool worldStale_ = true;
  std::uint32_t poseStamp_ = 0;  // counts turns to stale
  glm::vec3 localPosition_{0, 0, 0};
  glm::quat localRotation_{1, 0, 0, 0};
  glm::vec3 localScale_{1, 1, 1};
};

}  // namespace engine

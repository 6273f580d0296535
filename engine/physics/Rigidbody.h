#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/RigidbodyType.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// Makes the colliders of its object (and of its children) movers. Only movers
// start trigger contacts: two colliders without a moving body never report one.
//
// A dynamic body has fixed rotation, no gravity and no friction. Each physics
// step it moves by `velocity` (only x and z; heights stay with the transform),
// or towards the point given to MovePosition, and is pushed out of solid
// colliders; its transform is then set to where it ended. Setting the
// transform's position directly teleports it. Kinematic bodies follow their
// transform.
class Rigidbody : public Component {
 public:
  RigidbodyType bodyType = RigidbodyType::Dynamic;
  float mass = 1;
  glm::vec3 velocity{0, 0, 0};

  // Moves a dynamic body to `position` in the next physics step, colliding on the way.
  void MovePosition(const glm::vec3& position) { moveTarget_ = position; }

  static void RegisterFields(FieldTable<Rigidbody>& t);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  std::optional<glm::vec3> moveTarget_;
};

}  // namespace engine

ENGINE_ENUM_VALUES(engine::RigidbodyType, 0, 1, 2)

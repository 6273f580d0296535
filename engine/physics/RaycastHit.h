#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Handle.h"

namespace engine {

class Collider;
class GameObject;

// What a ray met: the collider (empty once it is gone), where, the surface
// normal there, how far along the ray, and the tag its object had when hit.
struct RaycastHit {
  Handle<Collider> collider;
  glm::vec3 point{0, 0, 0};
  glm::vec3 normal{0, 0, 0};
  float distance = 0;
  std::string tag;

  GameObject* gameObject() const;
  explicit operator bool() const { return static_cast<bool>(collider); }
};

}  // namespace engine

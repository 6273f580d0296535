#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/nav/WalkableQuad.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// Marks walkable ground: the top face of a box of `size` around `center` in
// its object's frame. The navigation mesh is built on these faces, minus the
// solid colliders marked as navigation obstacles. Surfaces switched on or off
// after the mesh was built patch it where they lie.
class NavMeshSurface : public Component {
 public:
  glm::vec3 size{10, 0.1f, 10};
  glm::vec3 center{0, -0.05f, 0};
  // The agent type this ground is for; -1 builds it for every agent type.
  int agentTypeID = -1;
  // The area index the ground is made of ("Walkable" is 0).
  int defaultArea = 0;

  // The top face in world space.
  WalkableQuad TopFace() const;

  static void RegisterFields(FieldTable<NavMeshSurface>& t);
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine

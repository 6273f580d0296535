/*
 * Turns a box-shaped surface component into the walkable quad of its top face and registers the
 * component with NavigationWorld while it is enabled.
 */
#include "engine/nav/NavMeshSurface.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/nav/NavigationWorld.h"

namespace engine {

void NavMeshSurface::RegisterFields(FieldTable<NavMeshSurface>& t) {
  t.Field("size", &NavMeshSurface::size).Field("center", &NavMeshSurface::center);
  t.Field("agentTypeID", &NavMeshSurface::agentTypeID).Field("defaultArea", &NavMeshSurface::defaultArea);
}

// The corners are laid out in local space and then transformed, so a turned or tilted object gives
// a turned or tilted quad. A size of (4, 0, 2) around a zero center starts at local (-2, 0, -1).
WalkableQuad NavMeshSurface::TopFace() const {
  const glm::vec3 half = size * 0.5f;
  const float top = center.y + half.y;
  const glm::vec3 local[4] = {{center.x - half.x, top, center.z - half.z},
                              {center.x - half.x, top, center.z + half.z},
                              {center.x + half.x, top, center.z + half.z},
                              {center.x + half.x, top, center.z - half.z}};
  WalkableQuad quad;
  quad.area = defaultArea;
  for (int i = 0; i < 4; ++i) quad.corners[static_cast<size_t>(i)] = transform().TransformPoint(local[i]);
  const glm::vec3& first = quad.corners[0];
  // Bounds start at the first corner, not at zero, which would stretch them to the world origin.
  // Their second coordinate is world z.
  quad.bounds = {{first.x, first.z}, {first.x, first.z}};
  quad.bottom = quad.top = first.y;
  for (const glm::vec3& c : quad.corners) {
    quad.bounds.Include({{c.x, c.z}, {c.x, c.z}});
    quad.bottom = std::min(quad.bottom, c.y);
    quad.top = std::max(quad.top, c.y);
  }
  return quad;
}

void NavMeshSurface::OnEnable() { engine().System<NavigationWorld>().Register(*this); }

void NavMeshSurface::OnDisable() {
  if (NavigationWorld* world = engine().FindSystem<NavigationWorld>()) world->Unregister(*this);
}

ENGINE_REGISTER_COMPONENT(NavMeshSurface)

}  // namespace engine

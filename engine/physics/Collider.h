#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/FloorBounds.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
struct ColliderRecord;

// A volume of its object that the physics world knows while the collider is
// enabled and its object active. Solid colliders stop character motion and
// dynamic bodies; triggers report enter, stay and exit to every component of
// both objects (see PhysicsWorld). Heights are kept by the transforms: the
// physics world works on the outline on the floor plane and a height range.
//
// Fields may be changed at run time (`isTrigger = false` makes a trigger solid);
// the change takes effect at the next physics step or query.
class Collider : public Component {
 public:
  bool isTrigger = false;
  glm::vec3 center{0, 0, 0};
  // A solid, enabled obstacle cuts its outline, widened by the agents' radius,
  // out of the navigation mesh.
  bool navigationObstacle = false;

  // The body that moves this collider: the nearest active Rigidbody on this
  // object or above it; nullptr for a static collider.
  Rigidbody* attachedRigidbody() const;
  // Whether the physics world holds this collider now.
  bool isRegistered() const { return record_ != nullptr; }
  // The outline's world rectangle on the floor plane, as of the last step or query.
  FloorBounds floorBounds() const;

  // The fields Geometry reads besides the scale. The physics world builds the
  // geometry again only when the key or the scale changes, so every field a
  // collider's Geometry reads belongs in its key.
  struct ShapeKey {
    glm::vec3 center{0, 0, 0};
    glm::vec3 extent{0, 0, 0};  // the kind's own measures (size, or radius, height, direction)
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
  };

  // The collider's outline and height range in its object's frame, for an
  // object of the given world scale.
  virtual ColliderGeometry Geometry(const glm::vec3& scale) const = 0;
  virtual ShapeKey Key() const = 0;

  static void RegisterFields(FieldTable<Collider>& t);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  ColliderRecord* record_ = nullptr;
};

}  // namespace engine

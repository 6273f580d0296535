#pragma once

#include <cstddef>
#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/FloorBounds.h"
#include "engine/physics/RigidbodyType.h"

class b2Body;

namespace engine {

class Rigidbody;

// The physics world's bookkeeping for one registered collider: its Box2D body
// and the pose and shape that body was last given.
struct ColliderRecord {
  Collider* collider = nullptr;
  std::uint32_t id = 0;   // registration number; never reused
  std::size_t index = 0;  // place in the world's list of records (and of query entries)
  b2Body* body = nullptr;
  Rigidbody* rigidbody = nullptr;
  RigidbodyType rigidbodyType = RigidbodyType::Static;  // the Rigidbody's own type when last looked at
  RigidbodyType bodyType = RigidbodyType::Static;
  bool eventCapable = false;  // moves, so it may start trigger contacts
  bool isCharacter = false;
  bool isTrigger = false;
  int layer = 0;

  // What `geometry` (below) was built from: while the collider's key and the scale stay
  // the same, Geometry() would give it again.
  bool shapeKnown = false;
  Collider::ShapeKey shapeKey;
  glm::vec3 shapeScale{1, 1, 1};
  glm::vec3 scale{1, 1, 1};
  glm::vec2 position{0, 0};            // body origin on the floor plane
  float angle = 0;                     // Box2D angle: minus the yaw, in radians
  float height = 0;                    // the object's world height
  FloorBounds bounds;                  // world rectangle of the outline
  glm::vec3 writtenPosition{0, 0, 0};  // where a dynamic body last put its transform
  bool cutsNavigation = false;         // counted as a navigation obstacle
  bool changed = true;                 // moved or changed since the last trigger search
  // The transform's world pose as last read, kept while its pose stamp stays the same.
  bool poseKnown = false;
  std::uint32_t poseStamp = 0;
  glm::vec3 posePosition{0, 0, 0};
  float poseAngle = 0;
  glm::vec3 poseScale{1, 1, 1};
  // Last, so that the fields each step reads share a few cache lines.
  ColliderGeometry geometry;  // in the body's frame
};

}  // namespace engine

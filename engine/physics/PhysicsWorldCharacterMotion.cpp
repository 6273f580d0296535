/*
 * Moves a character as a circle on the floor plane, stopping it short of solid colliders and
 * sliding it along them. MoveCharacter gathers the fixtures near the path, pushes the circle out
 * of what it already overlaps, then advances it in up to four slides, each ending at the earliest
 * impact TimeOfImpact finds. TimeOfImpact in turn steps along the move by the distances
 * SignedDistance measures. The result goes to the transform and also into the character's record,
 * Box2D body and query entry, so that queries see the move before the next physics step.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <vector>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ColliderRecordGeometry.h"
#include "engine/physics/FixtureQuery.h"

namespace engine {

using physics_detail::Bottom;
using physics_detail::QueryBox;
using physics_detail::RecordOf;
using physics_detail::Rotate;
using physics_detail::Top;
using physics_detail::WorldBounds;

namespace {

// Signed distance from a circle (centre c, radius r) to a fixture, and the
// direction from the fixture towards the circle.
float SignedDistance(const b2Fixture& fixture, const b2Transform& xf, const b2Vec2& c, float r, b2Vec2& normal) {
  b2CircleShape circle;
  circle.m_radius = r;
  const b2Transform circleXf(c, b2Rot(0));
  b2DistanceInput input;
  input.proxyA.Set(fixture.GetShape(), 0);
  input.proxyB.Set(&circle, 0);
  input.transformA = xf;
  input.transformB = circleXf;
  // Without radii the result is the distance from the circle's centre to the shape's core, so both
  // radii are subtracted by hand below. A polygon face 0.5 from the centre with r = 0.3 gives 0.2.
  input.useRadii = false;
  b2SimplexCache cache;
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // Polygons carry a thin rounding skin of Box2D's; distances are to their true faces.
  const float shapeRadius = fixture.GetType() == b2Shape::e_circle ? fixture.GetShape()->m_radius : 0.0f;
  if (output.distance > 1e-6f) {
    normal = output.pointB - output.pointA;
    normal.Normalize();
    return output.distance - shapeRadius - r;
  }
  // The circle's centre is inside the shape: the manifold gives the way out.
  if (fixture.GetType() == b2Shape::e_polygon) {
    b2Manifold manifold;
    b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(fixture.GetShape()), xf, &circle, circleXf);
    if (manifold.pointCount > 0) {
      b2WorldManifold world;
      // Passing 0 as the polygon's radius measures from its true face, as above. A centre 0.1
      // inside the face with r = 0.3 gives -0.4.
      world.Initialize(&manifold, xf, 0.0f, circleXf, r);
      normal = world.normal;
      return world.separations[0];
    }
  }
  // With no manifold to ask, as when two circles share a centre, no direction out is better than
  // another; a fixed one still gives the caller a unit normal to push along.
  normal = b2Vec2(1, 0);
  return -(shapeRadius + r);
}

// The fraction of `motion` the circle can travel before it comes within `skin` of the fixture.
float TimeOfImpact(const b2Fixture& fixture, const b2Transform& xf, const b2Vec2& c, float r, const b2Vec2& motion,
                   float skin, b2Vec2& normal) {
  // Each pass advances by the gap left, divided by how fast the full motion closes it. For a
  // convex shape that cannot overshoot. Head on with a gap of 1.01, a skin of 0.01 and a motion of
  // 2, the first step is 1.0 / 2 = 0.5, and the next pass finds the skin reached and returns 0.5.
  float t = 0;
  for (int i = 0; i < 24; ++i) {
    const b2Vec2 p = c + t * motion;
    const float d = SignedDistance(fixture, xf, p, r, normal);
    const float approach = -b2Dot(motion, normal);
    // Already at the skin, only a move towards the fixture is blocked; one that leaves or runs
    // along it goes free, or a character touching a wall could never slide or step away.
    if (d - skin <= 1e-4f) return approach > 1e-9f ? t : 1.0f;
    if (approach <= 1e-9f) return 1.0f;  // the distance never shrinks along a straight move
    t += (d - skin) / approach;
    if (t >= 1.0f) return 1.0f;
  }
  return t;
}

}  // namespace

// ---- character motion -------------------------------------------------------------

CollisionFlags PhysicsWorld::MoveCharacter(CharacterMotion& character, const glm::vec3& motion) {
  Transform& transform = character.transform();
  const float dt = static_cast<float>(engine_.time().deltaTime());
  const glm::vec3 start = transform.position();
  ColliderRecord* self = character.record_;
  // Without a record there is no shape to collide with, so the whole motion is applied.
  if (!self) {
    transform.SetPosition(start + motion);
    character.velocity_ = dt > 0 ? motion / dt : glm::vec3(0);
    return CollisionFlags::None;
  }
  SyncRecentlyRegistered();
  Sync(*self);

  const FloorShape& body = self->geometry.shapes[0];
  const float r = body.radius;
  const float skin = std::max(character.skinWidth, 1e-4f);
  const b2Vec2 offset = Rotate(body.center, self->angle);
  // The sweep follows the circle's centre, which may lie off the transform's position; origin is
  // kept so that only the displacement is applied to the transform at the end.
  const b2Vec2 origin = b2Vec2(self->position.x, self->position.y) + offset;
  b2Vec2 c = origin;
  b2Vec2 move(motion.x, motion.z);
  const float feet = Bottom(*self);

  // The colliders near the path, refreshed first: a table may have turned
  // solid since the last physics step.
  std::vector<ColliderRecord*> near;
  b2AABB box;
  const float margin = r + skin + 0.05f;
  box.lowerBound = b2Min(c, c + move) - b2Vec2(margin, margin);
  box.upperBound = b2Max(c, c + move) + b2Vec2(margin, margin);
  QueryBox(*world_, box, [&](b2Fixture* fixture) {
    ColliderRecord* other = RecordOf(fixture);
    // A collider with several fixtures is met once for each, but needs to be synced only once.
    if (other != self && std::find(near.begin(), near.end(), other) == near.end()) near.push_back(other);
  });
  std::vector<b2Fixture*> solids;
  for (ColliderRecord* other : near) {
    Sync(*other);
    if (other->isTrigger || &other->collider->gameObject() == &character.gameObject()) continue;
    if (!settings_.LayersMeet(self->layer, other->layer)) continue;
    // Heights decide what blocks. With feet at 0 and a stepOffset of 0.3, a top at 0.25 is ignored
    // and one at 0.4 blocks; anything starting at or above the character's top is passed under.
    if (Top(*other) <= feet + character.stepOffset || Bottom(*other) >= Top(*self)) continue;
    for (b2Fixture* fixture = other->body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
      solids.push_back(fixture);
    }
  }

  CollisionFlags flags = CollisionFlags::None;
  // Out of anything the character stands inside (a body that has just become solid).
  for (int pass = 0; pass < 4; ++pass) {
    bool pushed = false;
    for (b2Fixture* fixture : solids) {
      b2Vec2 normal;
      const float d = SignedDistance(*fixture, fixture->GetBody()->GetTransform(), c, r, normal);
      if (d < -1e-4f) {
        c += (skin - d) * normal;
        pushed = true;
      }
    }
    if (!pushed) break;
    flags = CollisionFlags::Sides;
  }

  const float minimum = std::max(character.minMoveDistance, 1e-6f);
  for (int iteration = 0; iteration < 4 && move.Length() > minimum; ++iteration) {
    float first = 1;
    b2Vec2 firstNormal(0, 0);
    for (b2Fixture* fixture : solids) {
      b2Vec2 normal;
      const float t = TimeOfImpact(*fixture, fixture->GetBody()->GetTransform(), c, r, move, skin, normal);
      if (t < first) {
        first = t;
        firstNormal = normal;
      }
    }
    c += first * move;
    if (first >= 1) break;
    flags = CollisionFlags::Sides;
    move = (1 - first) * move;
    // Only the part of the remaining move that goes into the surface is removed. With (1, 1) left
    // and a normal of (-1, 0), into is -1 and (0, 1) remains, a slide along the wall.
    const float into = b2Dot(move, firstNormal);
    if (into < 0) move -= into * firstNormal;
  }

  // Only the floor part is limited by collisions; motion.y is applied whole.
  const glm::vec3 end = start + glm::vec3(c.x - origin.x, motion.y, c.y - origin.y);
  transform.SetPosition(end);
  self->position = {end.x, end.z};
  self->height = end.y;
  self->body->SetTransform(b2Vec2(end.x, end.z), self->angle);
  self->bounds = WorldBounds(*self);
  // This must follow SetTransform, because the entry's box is read from the fixtures' boxes, which
  // that call updates.
  RefreshQueryEntry(*self);
  // Makes the next trigger search look around the character again.
  self->changed = true;
  // The velocity is the distance really covered, slides and push-out included, not the one asked
  // for.
  character.velocity_ = dt > 0 ? (end - start) / dt : glm::vec3(0);
  return flags;
}
}  // namespace engine

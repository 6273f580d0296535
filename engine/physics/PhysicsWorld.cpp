#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/PhysicsContactFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

constexpr float kMinimumHalfExtent = 0.005f;
constexpr float kLongestRay = 1.0e4f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kQuietStepsBetweenSteps = 50;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

ColliderRecord* RecordOf(b2Fixture* fixture) {
  return reinterpret_cast<ColliderRecord*>(fixture->GetUserData().pointer);
}

b2Vec2 Rotate(const glm::vec2& p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {p.x * c - p.y * s, p.x * s + p.y * c};
}

FloorShape ToWorld(const FloorShape& shape, const glm::vec2& position, float angle) {
  FloorShape out = shape;
  auto place = [&](const glm::vec2& p) {
    const b2Vec2 r = Rotate(p, angle);
    return glm::vec2(r.x + position.x, r.y + position.y);
  };
  if (shape.kind == FloorShape::Kind::Circle) {
    out.center = place(shape.center);
  } else {
    for (int i = 0; i < shape.cornerCount; ++i) out.corners[i] = place(shape.corners[i]);
  }
  return out;
}

FloorBounds BoundsOf(const FloorShape& shape) {
  if (shape.kind == FloorShape::Kind::Circle) {
    return {shape.center - glm::vec2(shape.radius), shape.center + glm::vec2(shape.radius)};
  }
  FloorBounds bounds{shape.corners[0], shape.corners[0]};
  for (int i = 1; i < shape.cornerCount; ++i) bounds.Include({shape.corners[i], shape.corners[i]});
  return bounds;
}

FloorBounds WorldBounds(const ColliderRecord& record) {
  FloorBounds bounds{record.position, record.position};
  for (int i = 0; i < record.geometry.shapeCount; ++i) {
    const FloorBounds piece = BoundsOf(ToWorld(record.geometry.shapes[i], record.position, record.angle));
    if (i == 0) {
      bounds = piece;
    } else {
      bounds.Include(piece);
    }
  }
  return bounds;
}

float Bottom(const ColliderRecord& r) { return r.height + r.geometry.bottom; }
float Top(const ColliderRecord& r) { return r.height + r.geometry.top; }
bool HeightsOverlap(const ColliderRecord& a, const ColliderRecord& b) {
  return Bottom(a) <= Top(b) && Bottom(b) <= Top(a);
}

// Only dynamic bodies are simulated. Kinematic ones follow their transforms,
// which Box2D's static bodies do just as well (dynamic bodies still collide with
// them) without costing an island each step.
b2BodyType ToBox2D(RigidbodyType type) { return type == RigidbodyType::Dynamic ? b2_dynamicBody : b2_staticBody; }

// The world pose of an object: its origin, its yaw as a Box2D angle, its scale.
void WorldPose(const Transform& transform, glm::vec3& position, float& angle, glm::vec3& scale) {
  if (!transform.parent()) {
    // Most colliders sit on root objects: their local pose is their world pose.
    position = transform.localPosition();
    scale = glm::abs(transform.localScale());
    const glm::vec3 forward = transform.localRotation() * glm::vec3(0, 0, 1);
    float yaw = 0;
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f) {
      yaw = std::atan2(forward.x, forward.z);
    } else {
      const glm::vec3 right = transform.localRotation() * glm::vec3(1, 0, 0);
      yaw = std::atan2(-right.z, right.x);
    }
    angle = -yaw;
    return;
  }
  const glm::mat4 m = transform.localToWorldMatrix();
  position = glm::vec3(m[3]);
  scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
  const glm::vec3 forward(m[2]);
  float yaw = 0;
  if (forward.x * forward.x + forward.z * forward.z > 1e-8f) {
    yaw = std::atan2(forward.x, forward.z);
  } else {
    const glm::vec3 right(m[0]);
    yaw = std::atan2(-right.z, right.x);
  }
  angle = -yaw;
}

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
      world.Initialize(&manifold, xf, 0.0f, circleXf, r);
      normal = world.normal;
      return world.separations[0];
    }
  }
  normal = b2Vec2(1, 0);
  return -(shapeRadius + r);
}

// The fraction of `motion` the circle can travel before it comes within `skin` of the fixture.
float TimeOfImpact(const b2Fixture& fixture, const b2Transform& xf, const b2Vec2& c, float r, const b2Vec2& motion,
                   float skin, b2Vec2& normal) {
  float t = 0;
  for (int i = 0; i < 24; ++i) {
    const b2Vec2 p = c + t * motion;
    const float d = SignedDistance(fixture, xf, p, r, normal);
    const float approach = -b2Dot(motion, normal);
    if (d - skin <= 1e-4f) return approach > 1e-9f ? t : 1.0f;
    if (approach <= 1e-9f) return 1.0f;  // the distance never shrinks along a straight move
    t += (d - skin) / approach;
    if (t >= 1.0f) return 1.0f;
  }
  return t;
}

template <class F>
class AabbQuery : public b2QueryCallback {
 public:
  explicit AabbQuery(F f) : f_(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    f_(fixture);
    return true;
  }

 private:
  F f_;
};

template <class F>
class RayQuery : public b2RayCastCallback {
 public:
  explicit RayQuery(F f) : f_(std::move(f)) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
    return f_(fixture, point, normal, fraction);
  }

 private:
  F f_;
};

template <class F>
void QueryBox(b2World& world, const b2AABB& box, F f) {
  AabbQuery<F> query(std::move(f));
  world.QueryAABB(&query, box);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      contactFilter_(std::make_unique<PhysicsContactFilter>(settings_)) {
  world_->SetContactFilter(contactFilter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  for (auto& record : records_) record->collider->record_ = nullptr;
}

bool PhysicsWorld::LoadSettings(const std::filesystem::path& file) {
  matrixChanged_ = true;
  return settings_.LoadFile(file);
}

// ---- registration ----------------------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
  if (collider.record_) return;
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& record = *owned;
  record.collider = &collider;
  record.id = nextId_++;
  record.isCharacter = dynamic_cast<CharacterMotion*>(&collider) != nullptr;
  ResolveBody(record, nullptr);

  glm::vec3 position;
  WorldPose(collider.transform(), position, record.angle, record.scale);
  record.position = {position.x, position.z};
  record.height = position.y;
  record.writtenPosition = position;
  b2BodyDef def;
  def.type = ToBox2D(record.bodyType);
  def.position.Set(record.position.x, record.position.y);
  def.angle = record.angle;
  def.fixedRotation = true;
  def.gravityScale = 0;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
  record.body = world_->CreateBody(&def);

  collider.record_ = &record;
  byId_.emplace(record.id, &record);
  records_.push_back(std::move(owned));
  Sync(record);
  recentlyRegistered_.push_back(record.id);
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  const std::uint32_t id = record->id;
  ++departures_;
  std::erase_if(touching_, [&](const TriggerPair& pair) {
    if (pair.a != id && pair.b != id) return false;
    if (pair.entered) {
      ColliderRecord* a = Find(pair.a);
      ColliderRecord* b = Find(pair.b);
      if (a && b) pendingExits_.push_back({Handle<Collider>(a->collider), Handle<Collider>(b->collider)});
    }
    return true;
  });
  if (record->cutsNavigation) obstacleChanges_.push_back(record->bounds);
  world_->DestroyBody(record->body);
  byId_.erase(id);
  collider.record_ = nullptr;
  auto it = std::find_if(records_.begin(), records_.end(), [&](const auto& r) { return r.get() == record; });
  if (it != records_.end()) {
    std::swap(*it, records_.back());
    records_.pop_back();
  }
}

void PhysicsWorld::OnColliderDestroyed(Collider& collider) {
  Unregister(collider);
  std::vector<PendingExit> mine;
  std::erase_if(pendingExits_, [&](const PendingExit& exit) {
    if (exit.a.get() != &collider && exit.b.get() != &collider) return false;
    mine.push_back(exit);
    return true;
  });
  for (const PendingExit& exit : mine) {
    auto valid = [&] { return exit.a && exit.b; };
    if (!valid()) continue;
    Collider& a = *exit.a;
    Collider& b = *exit.b;
    if (!a.gameObject().isDestroyQueued()) DeliverTo(a, b, Phase::Exit, valid);
    if (valid() && !b.gameObject().isDestroyQueued()) DeliverTo(b, a, Phase::Exit, valid);
  }
}

void PhysicsWorld::RefreshBodies(GameObject& root, const Rigidbody* leaving) {
  for (auto& record : records_) {
    GameObject& object = record->collider->gameObject();
    if (&object == &root || object.IsDescendantOf(root)) ResolveBody(*record, leaving);
  }
}

void PhysicsWorld::ResolveBody(ColliderRecord& record, const Rigidbody* leaving) {
  Rigidbody* found = nullptr;
  bool onOwnObject = false;
  for (GameObject* o = &record.collider->gameObject(); o && !found; o = o->parent()) {
    for (Rigidbody* body : o->GetComponents<Rigidbody>()) {
      if (body != leaving && body->enabled()) {
        found = body;
        onOwnObject = o == &record.collider->gameObject();
        break;
      }
    }
  }
  RigidbodyType type = RigidbodyType::Static;
  if (record.isCharacter) {
    type = RigidbodyType::Kinematic;
  } else if (found) {
    type = onOwnObject || found->bodyType == RigidbodyType::Static ? found->bodyType : RigidbodyType::Kinematic;
  }
  record.rigidbody = found;
  record.rigidbodyType = found ? found->bodyType : RigidbodyType::Static;
  const bool eventCapable = record.isCharacter || (found && found->bodyType != RigidbodyType::Static);
  if (eventCapable != record.eventCapable) record.changed = true;
  record.eventCapable = eventCapable;
  if (record.body && type != record.bodyType) {
    record.body->SetType(ToBox2D(type));
    if (type == RigidbodyType::Dynamic) record.writtenPosition = record.collider->transform().position();
  }
  record.bodyType = type;
  if (record.body && type == RigidbodyType::Dynamic) RebuildFixtures(record);
}

// ---- keeping Box2D in step with the transforms -----------------------------------

void PhysicsWorld::Sync(ColliderRecord& record) {
  Collider& collider = *record.collider;
  if (record.rigidbody && record.rigidbody->bodyType != record.rigidbodyType) ResolveBody(record, nullptr);
  glm::vec3 position;
  float angle = 0;
  glm::vec3 scale;
  WorldPose(collider.transform(), position, angle, scale);
  const int layer = collider.gameObject().layer();
  if (layer != record.layer) {
    record.layer = layer;
    record.changed = true;
  }
  const bool isTrigger = collider.isTrigger && !record.isCharacter;
  const bool cuts = collider.navigationObstacle && !isTrigger;
  const ColliderGeometry geometry = collider.Geometry(scale);
  const bool shapeChanged = !(geometry == record.geometry) || isTrigger != record.isTrigger;
  const bool dynamic = record.bodyType == RigidbodyType::Dynamic;
  const bool moved = dynamic ? position != record.writtenPosition
                             : record.position != glm::vec2(position.x, position.z) || position.y != record.height;
  if (!shapeChanged && !moved && angle == record.angle && cuts == record.cutsNavigation) return;
  record.changed = true;

  const FloorBounds oldBounds = record.bounds;
  const float oldHeight = record.height;
  const bool wasCutting = record.cutsNavigation;
  if (shapeChanged) {
    record.geometry = geometry;
    record.isTrigger = isTrigger;
    record.scale = scale;
    RebuildFixtures(record);
  }
  if (dynamic) {
    // A dynamic body's transform is ours to write; anyone else's write is a teleport.
    const b2Vec2 at = moved ? b2Vec2(position.x, position.z) : record.body->GetPosition();
    if (moved || angle != record.angle) record.body->SetTransform(at, angle);
    record.writtenPosition = position;
    record.position = {record.body->GetPosition().x, record.body->GetPosition().y};
  } else if (moved || angle != record.angle) {
    record.body->SetTransform(b2Vec2(position.x, position.z), angle);
    record.position = {position.x, position.z};
  }
  record.angle = angle;
  record.height = position.y;
  record.bounds = WorldBounds(record);

  record.cutsNavigation = cuts;
  const bool changed =
      cuts != wasCutting || (cuts && (oldBounds.min != record.bounds.min || oldBounds.max != record.bounds.max ||
                                      oldHeight != record.height || shapeChanged));
  if (changed) {
    if (wasCutting) obstacleChanges_.push_back(oldBounds);
    if (cuts) obstacleChanges_.push_back(record.bounds);
  }
}

void PhysicsWorld::RebuildFixtures(ColliderRecord& record) {
  b2Body& body = *record.body;
  while (b2Fixture* fixture = body.GetFixtureList()) body.DestroyFixture(fixture);
  for (int i = 0; i < record.geometry.shapeCount; ++i) {
    const FloorShape& piece = record.geometry.shapes[i];
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2FixtureDef def;
    if (piece.kind == FloorShape::Kind::Circle) {
      circle.m_p.Set(piece.center.x, piece.center.y);
      circle.m_radius = std::max(piece.radius, kMinimumHalfExtent);
      def.shape = &circle;
    } else {
      FloorBounds box = BoundsOf(piece);
      const glm::vec2 mid = (box.min + box.max) * 0.5f;
      const glm::vec2 half = glm::max((box.max - box.min) * 0.5f, glm::vec2(kMinimumHalfExtent));
      polygon.SetAsBox(half.x, half.y, b2Vec2(mid.x, mid.y), 0);
      def.shape = &polygon;
    }
    def.friction = 0;
    def.restitution = 0;
    def.density = 1;
    def.isSensor = record.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    body.CreateFixture(&def);
  }
  if (record.bodyType == RigidbodyType::Dynamic && record.rigidbody) {
    b2MassData mass;
    body.GetMassData(&mass);
    mass.mass = std::max(record.rigidbody->mass, 1e-3f);
    mass.center.SetZero();
    mass.I = 1;
    body.SetMassData(&mass);
  }
}

void PhysicsWorld::SyncTransforms() {
  recentlyRegistered_.clear();
  for (auto& record : records_) Sync(*record);
}

void PhysicsWorld::SyncRecentlyRegistered() {
  // Fields are usually set just after AddComponent, after the collider registered.
  for (std::uint32_t id : recentlyRegistered_) {
    if (ColliderRecord* record = Find(id)) Sync(*record);
  }
  recentlyRegistered_.clear();
}

// ---- the step ---------------------------------------------------------------------

void PhysicsWorld::FixedStep(Engine&) {
  SyncTransforms();
  StepBodies();
  ReportTriggers();
}

void PhysicsWorld::StepBodies() {
  const float dt = static_cast<float>(engine_.time().fixedDeltaTime());
  bool anyDynamic = false;
  for (auto& record : records_) {
    if (record->bodyType != RigidbodyType::Dynamic || !record->rigidbody) continue;
    anyDynamic = true;
    Rigidbody& body = *record->rigidbody;
    b2Vec2 velocity(body.velocity.x, body.velocity.z);
    if (body.moveTarget_) {
      const b2Vec2 target(body.moveTarget_->x, body.moveTarget_->z);
      velocity = (1.0f / dt) * (target - record->body->GetPosition());
      body.moveTarget_.reset();
    }
    record->body->SetLinearVelocity(velocity);
    record->body->SetAwake(true);
  }
  // Without dynamic bodies there is nothing to simulate, but Box2D's list of
  // moved proxies is emptied only by a step: one now and then keeps it short.
  if (!anyDynamic && ++quietSteps_ < kQuietStepsBetweenSteps) return;
  quietSteps_ = 0;
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  if (!anyDynamic) return;
  for (auto& record : records_) {
    if (record->bodyType != RigidbodyType::Dynamic || !record->rigidbody) continue;
    const b2Vec2 p = record->body->GetPosition();
    const b2Vec2 v = record->body->GetLinearVelocity();
    Transform& transform = record->collider->transform();
    const glm::vec3 position(p.x, transform.position().y, p.y);
    transform.SetPosition(position);
    record->writtenPosition = position;
    record->position = {p.x, p.y};
    record->bounds = WorldBounds(*record);
    record->changed = true;
    Rigidbody& body = *record->rigidbody;
    body.velocity = {v.x, body.velocity.y, v.y};
  }
}

// ---- triggers ---------------------------------------------------------------------

ColliderRecord* PhysicsWorld::Find(std::uint32_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() ? nullptr : it->second;
}

void PhysicsWorld::FindTriggerPairs(std::vector<TriggerPair>& found) {
  const bool all = matrixChanged_;
  matrixChanged_ = false;
  // Pairs of two colliders that stayed as they were still overlap.
  if (!all) {
    for (const TriggerPair& pair : touching_) {
      if (!pair.ra->changed && !pair.rb->changed) found.push_back({pair.key, pair.a, pair.b, pair.ra, pair.rb, false});
    }
  }
  // The others are looked for around every collider that moved or changed.
  for (auto& owned : records_) {
    ColliderRecord& self = *owned;
    if (!all && !self.changed) continue;
    for (b2Fixture* mine = self.body->GetFixtureList(); mine; mine = mine->GetNext()) {
      QueryBox(*world_, mine->GetAABB(0), [&](b2Fixture* theirs) {
        ColliderRecord& other = *RecordOf(theirs);
        if (&other == &self || (!self.eventCapable && !other.eventCapable)) return;
        if (!self.isTrigger && !other.isTrigger) return;
        if (&self.collider->gameObject() == &other.collider->gameObject()) return;
        if (self.rigidbody && self.rigidbody == other.rigidbody) return;
        if (!settings_.LayersMeet(self.layer, other.layer) || !HeightsOverlap(self, other)) return;
        if (!b2TestOverlap(mine->GetShape(), 0, theirs->GetShape(), 0, self.body->GetTransform(),
                           other.body->GetTransform())) {
          return;
        }
        const bool selfFirst = self.id < other.id;
        found.push_back({PairKey(self.id, other.id), selfFirst ? self.id : other.id, selfFirst ? other.id : self.id,
                         selfFirst ? &self : &other, selfFirst ? &other : &self, false});
      });
    }
  }
  for (auto& owned : records_) owned->changed = false;
  std::sort(found.begin(), found.end(), [](const TriggerPair& x, const TriggerPair& y) { return x.key < y.key; });
  found.erase(std::unique(found.begin(), found.end(),
                          [](const TriggerPair& x, const TriggerPair& y) { return x.key == y.key; }),
              found.end());
}

void PhysicsWorld::ReportTriggers() {
  ReportPendingExits();

  std::vector<TriggerPair> found;
  found.reserve(touching_.size() + 8);
  FindTriggerPairs(found);

  std::vector<TriggerPair> exits, enters;
  size_t i = 0, j = 0;
  while (i < touching_.size() || j < found.size()) {
    if (j == found.size() || (i < touching_.size() && touching_[i].key < found[j].key)) {
      exits.push_back(touching_[i++]);
    } else if (i == touching_.size() || found[j].key < touching_[i].key) {
      enters.push_back(found[j++]);
    } else {
      found[j++].entered = true;
      ++i;
    }
  }
  touching_ = std::move(found);
  pairsFoundAt_ = departures_;

  for (const TriggerPair& pair : exits) Deliver(pair, Phase::Exit);
  for (const TriggerPair& pair : enters) {
    if (TriggerPair* current = FindPair(pair.key)) {
      current->entered = true;
      Deliver(*current, Phase::Enter);
    }
  }
  // Only a collider leaving changes the list while it is reported.
  const std::uint64_t departuresBefore = departures_;
  std::vector<std::uint64_t> stays;
  stays.reserve(touching_.size());
  for (const TriggerPair& pair : touching_) stays.push_back(pair.key);
  for (size_t i = 0; i < stays.size(); ++i) {
    TriggerPair* pair = departures_ == departuresBefore ? &touching_[i] : FindPair(stays[i]);
    if (pair && pair->entered) Deliver(*pair, Phase::Stay);
  }
}

PhysicsWorld::TriggerPair* PhysicsWorld::FindPair(std::uint64_t key) {
  auto it = std::lower_bound(touching_.begin(), touching_.end(), key,
                             [](const TriggerPair& p, std::uint64_t k) { return p.key < k; });
  return it != touching_.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::ReportPendingExits() {
  std::vector<PendingExit> exits = std::move(pendingExits_);
  pendingExits_.clear();
  for (const PendingExit& exit : exits) {
    auto valid = [&] { return exit.a && exit.b; };
    if (!valid()) continue;
    DeliverTo(*exit.a, *exit.b, Phase::Exit, valid);
    if (valid()) DeliverTo(*exit.b, *exit.a, Phase::Exit, valid);
  }
}

void PhysicsWorld::Deliver(const TriggerPair& found, Phase phase) {
  // Handlers may switch colliders off or destroy them; the pair is looked at
  // again only after some collider has left.
  const TriggerPair pair = found;
  std::uint64_t seen = departures_;
  bool valid = departures_ == pairsFoundAt_ ||
               (Find(pair.a) == pair.ra && Find(pair.b) == pair.rb && (phase == Phase::Exit || FindPair(pair.key)));
  auto stillValid = [&] {
    if (!valid || seen == departures_) return valid;
    seen = departures_;
    valid = Find(pair.a) == pair.ra && Find(pair.b) == pair.rb && (phase == Phase::Exit || FindPair(pair.key));
    return valid;
  };
  if (!valid) return;
  Collider& a = *pair.ra->collider;
  Collider& b = *pair.rb->collider;
  DeliverTo(a, b, phase, stillValid);
  if (stillValid()) DeliverTo(b, a, phase, stillValid);
}

template <class StillValid>
void PhysicsWorld::DeliverTo(Collider& self, Collider& other, Phase phase, StillValid&& stillValid) {
  GameObject& object = self.gameObject();
  if (!object.activeInHierarchy()) return;  // an inactive object hears nothing
  if (object.scene().isUnloading() || other.gameObject().scene().isUnloading()) return;
  const char* hook = phase == Phase::Enter  ? "OnTriggerEnter"
                     : phase == Phase::Stay ? "OnTriggerStay"
                                            : "OnTriggerExit";
  const size_t count = object.components().size();
  for (size_t i = 0; i < count && i < object.components().size(); ++i) {
    if (!stillValid()) return;
    Component& component = *object.components()[i];
    Engine::SafeCall(component, hook, [&] {
      switch (phase) {
        case Phase::Enter: component.OnTriggerEnter(other); break;
        case Phase::Stay: component.OnTriggerStay(other); break;
        case Phase::Exit: component.OnTriggerExit(other); break;
      }
    });
  }
}

// ---- queries ----------------------------------------------------------------------

bool PhysicsWorld::Accepts(const ColliderRecord& record, const RaycastFilter& filter) const {
  if (!((filter.layerMask >> record.layer) & 1u)) return false;
  if (record.isTrigger && !filter.hitTriggers) return false;
  return filter.tag.empty() || record.collider->gameObject().CompareTag(filter.tag);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 const RaycastFilter& filter) {
  std::vector<RaycastHit> hits;
  const float length = glm::length(direction);
  if (!(length > 1e-6f) || !(maxDistance > 0)) return hits;
  SyncRecentlyRegistered();
  const glm::vec3 d = direction / length;
  const float reach = std::min(maxDistance, kLongestRay);
  std::vector<std::pair<ColliderRecord*, RaycastHit>> found;
  auto keep = [&](ColliderRecord& record, float distance, const glm::vec3& normal) {
    for (auto& [r, hit] : found) {
      if (r == &record) {
        if (distance < hit.distance) {
          hit.distance = distance;
          hit.normal = normal;
        }
        return;
      }
    }
    RaycastHit hit;
    hit.distance = distance;
    hit.normal = normal;
    found.emplace_back(&record, hit);
  };

  const glm::vec2 flat(d.x, d.z);
  if (glm::length(flat) < 1e-4f) {
    // Straight up or down: the volumes over or under the point.
    const b2Vec2 p(origin.x, origin.z);
    const float low = std::min(origin.y, origin.y + d.y * reach);
    const float high = std::max(origin.y, origin.y + d.y * reach);
    b2AABB box;
    box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
    box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
    QueryBox(*world_, box, [&](b2Fixture* fixture) {
      ColliderRecord& record = *RecordOf(fixture);
      if (!Accepts(record, filter) || !fixture->TestPoint(p)) return;
      if (Bottom(record) > high || Top(record) < low) return;
      const float distance =
          d.y > 0 ? std::max(0.0f, Bottom(record) - origin.y) : std::max(0.0f, origin.y - Top(record));
      keep(record, distance, -d);
    });
  } else {
    const glm::vec2 start(origin.x, origin.z);
    const glm::vec2 end = start + flat * reach;
    RayQuery query([&](b2Fixture* fixture, const b2Vec2&, const b2Vec2& normal, float fraction) -> float {
      ColliderRecord& record = *RecordOf(fixture);
      if (!Accepts(record, filter)) return -1;
      const float distance = fraction * reach;
      const float y = origin.y + d.y * distance;
      if (y < Bottom(record) || y > Top(record)) return -1;
      keep(record, distance, glm::vec3(normal.x, 0, normal.y));
      return 1;
    });
    world_->RayCast(&query, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
  }

  std::sort(found.begin(), found.end(), [](const auto& x, const auto& y) {
    return x.second.distance != y.second.distance ? x.second.distance < y.second.distance : x.first->id < y.first->id;
  });
  for (auto& [record, hit] : found) {
    hit.collider = record->collider;
    hit.point = origin + d * hit.distance;
    hit.tag = record->collider->gameObject().tag();
    hits.push_back(std::move(hit));
  }
  return hits;
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance,
                           const RaycastFilter& filter) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, maxDistance, filter);
  if (hits.empty()) {
    hit = RaycastHit{};
    return false;
  }
  hit = std::move(hits.front());
  return true;
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(const glm::vec3& point, const RaycastFilter& filter) {
  SyncRecentlyRegistered();
  std::vector<ColliderRecord*> found;
  const b2Vec2 p(point.x, point.z);
  b2AABB box;
  box.lowerBound = p - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = p + b2Vec2(1e-4f, 1e-4f);
  QueryBox(*world_, box, [&](b2Fixture* fixture) {
    ColliderRecord* record = RecordOf(fixture);
    if (!Accepts(*record, filter) || !fixture->TestPoint(p)) return;
    if (std::find(found.begin(), found.end(), record) == found.end()) found.push_back(record);
  });
  std::sort(found.begin(), found.end(), [](auto* x, auto* y) { return x->id < y->id; });
  std::vector<Collider*> colliders;
  for (ColliderRecord* record : found) colliders.push_back(record->collider);
  return colliders;
}

// ---- character motion -------------------------------------------------------------

CollisionFlags PhysicsWorld::MoveCharacter(CharacterMotion& character, const glm::vec3& motion) {
  Transform& transform = character.transform();
  const float dt = static_cast<float>(engine_.time().deltaTime());
  const glm::vec3 start = transform.position();
  ColliderRecord* self = character.record_;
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
    if (other != self && std::find(near.begin(), near.end(), other) == near.end()) near.push_back(other);
  });
  std::vector<b2Fixture*> solids;
  for (ColliderRecord* other : near) {
    Sync(*other);
    if (other->isTrigger || &other->collider->gameObject() == &character.gameObject()) continue;
    if (!settings_.LayersMeet(self->layer, other->layer)) continue;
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
    const float into = b2Dot(move, firstNormal);
    if (into < 0) move -= into * firstNormal;
  }

  const glm::vec3 end = start + glm::vec3(c.x - origin.x, motion.y, c.y - origin.y);
  transform.SetPosition(end);
  self->position = {end.x, end.z};
  self->height = end.y;
  self->body->SetTransform(b2Vec2(end.x, end.z), self->angle);
  self->bounds = WorldBounds(*self);
  self->changed = true;
  character.velocity_ = dt > 0 ? (end - start) / dt : glm::vec3(0);
  return flags;
}

// ---- navigation obstacles ---------------------------------------------------------

std::vector<ObstacleFootprint> PhysicsWorld::NavigationObstacles() {
  SyncRecentlyRegistered();
  std::vector<ObstacleFootprint> obstacles;
  std::vector<const ColliderRecord*> cutting;
  for (const auto& record : records_) {
    if (record->cutsNavigation) cutting.push_back(record.get());
  }
  std::sort(cutting.begin(), cutting.end(), [](auto* x, auto* y) { return x->id < y->id; });
  for (const ColliderRecord* record : cutting) {
    ObstacleFootprint footprint;
    for (int i = 0; i < record->geometry.shapeCount; ++i) {
      footprint.shapes.push_back(ToWorld(record->geometry.shapes[i], record->position, record->angle));
    }
    footprint.bounds = record->bounds;
    footprint.bottom = Bottom(*record);
    footprint.top = Top(*record);
    obstacles.push_back(std::move(footprint));
  }
  return obstacles;
}

std::vector<FloorBounds> PhysicsWorld::TakeObstacleChanges() {
  SyncRecentlyRegistered();
  std::vector<FloorBounds> changes = std::move(obstacleChanges_);
  obstacleChanges_.clear();
  return changes;
}

}  // namespace engine

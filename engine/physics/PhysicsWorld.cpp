/*
 * Keeps a Box2D body for each registered collider in step with its transform, simulates the
 * dynamic ones and collects changes to navigation obstacles. Register creates the record and body;
 * Sync then compares pose, layer, shape key and flags with what the record holds and updates what
 * differs. FixedStep syncs first, then steps the bodies and writes their positions back, then
 * reports triggers. `records_` and `queryEntries_` run parallel by index, so adding or removing
 * must touch both. World x and z become Box2D x and y, while heights stay outside the simulation.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterMotion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderRecord.h"
#include "engine/physics/ColliderRecordGeometry.h"
#include "engine/physics/PhysicsContactFilter.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

using physics_detail::Bottom;
using physics_detail::BoundsOf;
using physics_detail::LayerBit;
using physics_detail::Top;
using physics_detail::ToWorld;
using physics_detail::WorldBounds;

namespace {

// Lower limit for circle radii and box half sizes, so a flat or zero-sized piece still has an area
// in Box2D.
constexpr float kMinimumHalfExtent = 0.005f;
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr int kQuietStepsBetweenSteps = 50;

// Only dynamic bodies are simulated. Kinematic ones follow their transforms,
// which Box2D's static bodies do just as well (dynamic bodies still collide with
// them) without costing an island each step.
b2BodyType ToBox2D(RigidbodyType type) { return type == RigidbodyType::Dynamic ? b2_dynamicBody : b2_staticBody; }

// The world pose of an object: its origin, its yaw as a Box2D angle, its scale.
void WorldPose(const Transform& transform, glm::vec3& position, float& angle, glm::vec3& scale) {
  if (!transform.parent()) {
    // Most colliders sit on root objects: their local pose is their world pose.
    position = transform.localPosition();
    // Drops the sign of a mirrored scale, as the column lengths in the parented case do.
    scale = glm::abs(transform.localScale());
    const glm::vec3 forward = transform.localRotation() * glm::vec3(0, 0, 1);
    float yaw = 0;
    // When forward points almost straight up or down, its floor part is too short to give a
    // direction, so the yaw comes from the right axis.
    if (forward.x * forward.x + forward.z * forward.z > 1e-8f) {
      yaw = std::atan2(forward.x, forward.z);
    } else {
      const glm::vec3 right = transform.localRotation() * glm::vec3(1, 0, 0);
      yaw = std::atan2(-right.z, right.x);
    }
    // Yaw turns z towards x, while a Box2D angle turns x towards z, hence the sign: a forward of
    // (1, 0, 0) has yaw pi/2 and angle -pi/2.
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

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))),
      contactFilter_(std::make_unique<PhysicsContactFilter>(settings_)) {
  // The filter refers to `settings_` itself, so settings loaded later apply without setting it
  // again.
  world_->SetContactFilter(contactFilter_.get());
}

PhysicsWorld::~PhysicsWorld() {
  // A collider may outlive the world; with a null record it counts as unregistered and a later
  // Unregister returns at once.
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
  // There is no Box2D body yet, so this settles the types alone; the body definition below needs
  // them.
  ResolveBody(record, nullptr);

  glm::vec3 position;
  WorldPose(collider.transform(), position, record.angle, record.scale);
  record.position = {position.x, position.z};
  record.height = position.y;
  // Equal to the current position, so the first Sync does not take a dynamic body for teleported.
  record.writtenPosition = position;
  b2BodyDef def;
  def.type = ToBox2D(record.bodyType);
  def.position.Set(record.position.x, record.position.y);
  def.angle = record.angle;
  // Contacts cannot turn the body; its angle comes from the transform.
  def.fixedRotation = true;
  def.gravityScale = 0;
  // The record lives on the heap, so this pointer stays good when `records_` grows or is
  // reordered.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
  record.body = world_->CreateBody(&def);

  collider.record_ = &record;
  byId_.emplace(record.id, &record);
  record.index = records_.size();
  records_.push_back(std::move(owned));
  // The entry must exist before Sync, which writes to it by the record's index.
  queryEntries_.push_back({});
  queryEntries_.back().record = &record;
  Sync(record);
  recentlyRegistered_.push_back(record.id);
}

void PhysicsWorld::Unregister(Collider& collider) {
  ColliderRecord* record = collider.record_;
  if (!record) return;
  const std::uint32_t id = record->id;
  ++departures_;
  // Pairs already entered still owe an exit. It is queued with handles to the colliders, since
  // this record's id is about to disappear; a pair not yet entered is dropped silently.
  std::erase_if(touching_, [&](const TriggerPair& pair) {
    if (pair.a != id && pair.b != id) return false;
    if (pair.entered) {
      ColliderRecord* a = Find(pair.a);
      ColliderRecord* b = Find(pair.b);
      if (a && b) pendingExits_.push_back({Handle<Collider>(a->collider), Handle<Collider>(b->collider)});
    }
    return true;
  });
  // The area this obstacle covered is free again, so it is reported before the record goes.
  if (record->cutsNavigation) obstacleChanges_.push_back(record->bounds);
  world_->DestroyBody(record->body);
  byId_.erase(id);
  collider.record_ = nullptr;
  const std::size_t index = record->index;
  if (index < records_.size() && records_[index].get() == record) {
    // The last record takes the freed place, which avoids shifting the rest: removing index 1 of 4
    // moves the record at index 3 to 1. Its stored index and its query entry must move with it,
    // and `records_` loses its registration order.
    std::swap(records_[index], records_.back());
    std::swap(queryEntries_[index], queryEntries_.back());
    records_[index]->index = index;
    records_.pop_back();
    queryEntries_.pop_back();
  }
}

void PhysicsWorld::RefreshBodies(GameObject& root, const Rigidbody* leaving) {
  for (auto& record : records_) {
    GameObject& object = record->collider->gameObject();
    if (&object == &root || object.IsDescendantOf(root)) ResolveBody(*record, leaving);
  }
}

// Takes the nearest enabled Rigidbody on the object or above it, passing over `leaving` even if
// that one is still enabled. Called again when a body's type or presence changes.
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
    // Only a Rigidbody on the collider's own object can make it dynamic. Below a dynamic body a
    // collider is kinematic and follows its transform; a static body makes it static in both
    // cases.
    type = onOwnObject || found->bodyType == RigidbodyType::Static ? found->bodyType : RigidbodyType::Kinematic;
  }
  record.rigidbody = found;
  record.rigidbodyType = found ? found->bodyType : RigidbodyType::Static;
  // Uses the Rigidbody's own type, so a child collider carried by a dynamic body can start trigger
  // contacts too.
  const bool eventCapable = record.isCharacter || (found && found->bodyType != RigidbodyType::Static);
  if (eventCapable != record.eventCapable) record.changed = true;
  record.eventCapable = eventCapable;
  if (record.body && type != record.bodyType) {
    record.body->SetType(ToBox2D(type));
    if (type == RigidbodyType::Dynamic) record.writtenPosition = record.collider->transform().position();
  }
  record.bodyType = type;
  // Done even when the type was dynamic before, because the fixtures' mass comes from the
  // Rigidbody, which may now be another one.
  if (record.body && type == RigidbodyType::Dynamic) RebuildFixtures(record);
}

// ---- keeping Box2D in step with the transforms -----------------------------------

void PhysicsWorld::Sync(ColliderRecord& record) {
  Collider& collider = *record.collider;
  // `bodyType` may be assigned directly, so a change is noticed by comparing it with the type last
  // seen.
  if (record.rigidbody && record.rigidbody->bodyType != record.rigidbodyType) ResolveBody(record, nullptr);
  // Most colliders stand still: their pose is read again only after a move.
  const Transform& transform = collider.transform();
  const std::uint32_t stamp = transform.poseStamp();
  if (!record.poseKnown || record.poseStamp != stamp) {
    WorldPose(transform, record.posePosition, record.poseAngle, record.poseScale);
    record.poseStamp = stamp;
    record.poseKnown = true;
  }
  const glm::vec3 position = record.posePosition;
  const float angle = record.poseAngle;
  const glm::vec3 scale = record.poseScale;
  const int layer = collider.gameObject().layer();
  if (layer != record.layer) {
    record.layer = layer;
    record.changed = true;
    // Written here because a change of layer alone returns early below, before the query entry is
    // refreshed.
    queryEntries_[record.index].layerBit = LayerBit(layer);
  }
  const bool isTrigger = collider.isTrigger && !record.isCharacter;
  const bool cuts = collider.navigationObstacle && !isTrigger;
  // The geometry is built again only when what it is built from changed.
  bool geometryChanged = false;
  const Collider::ShapeKey key = collider.Key();
  if (!record.shapeKnown || !(key == record.shapeKey) || scale != record.shapeScale) {
    record.shapeKnown = true;
    record.shapeKey = key;
    record.shapeScale = scale;
    const ColliderGeometry geometry = collider.Geometry(scale);
    // A new key can still give the same geometry; then the fixtures are kept.
    if (!(geometry == record.geometry)) {
      record.geometry = geometry;
      geometryChanged = true;
    }
  }
  const bool shapeChanged = geometryChanged || isTrigger != record.isTrigger;
  const bool dynamic = record.bodyType == RigidbodyType::Dynamic;
  // A dynamic body is compared with the position the step last wrote, so a difference means that
  // other code moved the transform.
  const bool moved = dynamic ? position != record.writtenPosition
                             : record.position != glm::vec2(position.x, position.z) || position.y != record.height;
  if (!shapeChanged && !moved && angle == record.angle && cuts == record.cutsNavigation) return;
  record.changed = true;

  const FloorBounds oldBounds = record.bounds;
  const float oldHeight = record.height;
  const bool wasCutting = record.cutsNavigation;
  if (shapeChanged) {
    // RebuildFixtures reads the trigger flag and the geometry from the record, so both must be
    // stored first.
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
  // Needs the new position and angle, so it follows their update.
  record.bounds = WorldBounds(record);
  RefreshQueryEntry(record);

  record.cutsNavigation = cuts;
  const bool changed =
      cuts != wasCutting || (cuts && (oldBounds.min != record.bounds.min || oldBounds.max != record.bounds.max ||
                                      oldHeight != record.height || shapeChanged));
  // Both rectangles are reported, the old one to be freed and the new one to be cut. An obstacle
  // moved from x 0 to 1 over to 5 to 6 adds two entries; one that stops cutting adds its old
  // rectangle alone.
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
      // A polygon becomes its bounding box in the body's frame, which is exact for the pieces
      // FloorShape::Box makes. A box with half sizes 2 and 0.001 gets 2 and 0.005.
      FloorBounds box = BoundsOf(piece);
      const glm::vec2 mid = (box.min + box.max) * 0.5f;
      const glm::vec2 half = glm::max((box.max - box.min) * 0.5f, glm::vec2(kMinimumHalfExtent));
      polygon.SetAsBox(half.x, half.y, b2Vec2(mid.x, mid.y), 0);
      def.shape = &polygon;
    }
    def.friction = 0;
    def.restitution = 0;
    def.density = 1;
    // Sensors detect overlap without pushing, which is what triggers need.
    def.isSensor = record.isTrigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&record);
    body.CreateFixture(&def);
  }
  RefreshQueryEntry(record);
  if (record.bodyType == RigidbodyType::Dynamic && record.rigidbody) {
    b2MassData mass;
    body.GetMassData(&mass);
    // Box2D works out the mass from density as fixtures are added, so the Rigidbody's mass must be
    // set after the loop. The lower limit matters because Box2D replaces a mass of zero or less
    // with 1.
    mass.mass = std::max(record.rigidbody->mass, 1e-3f);
    mass.center.SetZero();
    mass.I = 1;
    body.SetMassData(&mass);
  }
}

void PhysicsWorld::SyncTransforms() {
  // The loop below covers the recently registered colliders as well.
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
  // Transforms go in before the simulation, and triggers are searched after it, so they see where
  // bodies ended up.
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
      // The speed that covers the distance in one step: 0.1 away with a step of 0.02 gives 5.
      // Solids in between can still stop the body.
      velocity = (1.0f / dt) * (target - record->body->GetPosition());
      // A target serves one step; the next falls back on `velocity`.
      body.moveTarget_.reset();
    }
    record->body->SetLinearVelocity(velocity);
    // Setting a zero velocity does not wake a sleeping body, so it is woken explicitly.
    record->body->SetAwake(true);
  }
  // Without dynamic bodies there is nothing to simulate, but Box2D's list of
  // moved proxies is emptied only by a step: one now and then keeps it short.
  if (!anyDynamic && ++quietSteps_ < kQuietStepsBetweenSteps) return;
  // After a reset, 49 quiet calls return above and the 50th steps.
  quietSteps_ = 0;
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  if (!anyDynamic) return;
  for (auto& record : records_) {
    if (record->bodyType != RigidbodyType::Dynamic || !record->rigidbody) continue;
    const b2Vec2 p = record->body->GetPosition();
    const b2Vec2 v = record->body->GetLinearVelocity();
    Transform& transform = record->collider->transform();
    // Height is not simulated, so the transform's own y is kept.
    const glm::vec3 position(p.x, transform.position().y, p.y);
    transform.SetPosition(position);
    // The next Sync compares against this, which keeps the step's own write from looking like a
    // teleport.
    record->writtenPosition = position;
    record->position = {p.x, p.y};
    record->bounds = WorldBounds(*record);
    record->changed = true;
    RefreshQueryEntry(*record);
    Rigidbody& body = *record->rigidbody;
    // Hands back what contacts left of the velocity: a body stopped by a wall loses its speed into
    // it. The y part is untouched.
    body.velocity = {v.x, body.velocity.y, v.y};
  }
}
// ---- navigation obstacles ---------------------------------------------------------

std::vector<ObstacleFootprint> PhysicsWorld::NavigationObstacles() {
  // Brings in fields set since registration, such as `navigationObstacle`, without waiting for the
  // next step.
  SyncRecentlyRegistered();
  std::vector<ObstacleFootprint> obstacles;
  std::vector<const ColliderRecord*> cutting;
  for (const auto& record : records_) {
    if (record->cutsNavigation) cutting.push_back(record.get());
  }
  // Removal reorders `records_`, so sorting by id restores registration order and gives a stable
  // result.
  std::sort(cutting.begin(), cutting.end(), [](auto* x, auto* y) { return x->id < y->id; });
  for (const ColliderRecord* record : cutting) {
    ObstacleFootprint footprint;
    for (int i = 0; i < record->geometry.shapeCount; ++i) {
      // World-space copies, so the result does not depend on the records afterwards.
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
  // A moved-from vector has unspecified contents; clearing it makes the next call return just the
  // changes made since this one.
  obstacleChanges_.clear();
  return changes;
}

}  // namespace engine

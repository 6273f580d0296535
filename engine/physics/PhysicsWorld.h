#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/physics/FloorBounds.h"
#include "engine/physics/ObstacleFootprint.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/RaycastFilter.h"
#include "engine/physics/RaycastHit.h"

class b2World;
class b2Fixture;

namespace engine {

class CharacterMotion;
class Collider;
class Engine;
class GameObject;
class PhysicsContactFilter;
class Rigidbody;
struct ColliderRecord;

// The physics of the floor plane (x, z) on Box2D; heights stay with the
// transforms. Made through engine.System<PhysicsWorld>().
//
// Each fixed step: the transforms of all registered colliders are copied into
// Box2D, dynamic bodies are stepped and their transforms set from the result,
// then trigger contacts are found and reported to every component of both
// objects, through Engine::SafeCall, in this order: exits, enters, stays. In the
// step a pair starts to overlap it gets OnTriggerEnter and then OnTriggerStay;
// every later step it still overlaps, OnTriggerStay; the first step it no
// longer does, OnTriggerExit. A pair reports only when one of the two is a
// trigger, their layers meet, their height ranges overlap, and one of them is a
// mover (a CharacterMotion or a collider under a dynamic or kinematic
// Rigidbody). Handlers may create, move, activate or destroy objects freely.
//
// A collider that is disabled, removed, or whose object is deactivated while
// inside reports its exit at the next step's reporting; one whose object is
// destroyed reports it at once to the objects that stay. Nothing is reported
// while a scene unloads.
//
// Settings (layers and the collision matrix) are read by LoadSettings from a
// file whose path the caller gives (assets/config/physics.json).
class PhysicsWorld : public EngineSystem {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  int order() const override { return 100; }
  void FixedStep(Engine& engine) override;

  // ---- settings ----
  bool LoadSettings(const std::filesystem::path& file);
  const PhysicsSettings& settings() const { return settings_; }
  void SetSettings(const PhysicsSettings& settings) {
    settings_ = settings;
    matrixChanged_ = true;
  }
  int NameToLayer(std::string_view name) const { return settings_.NameToLayer(name); }
  const std::string& LayerToName(int layer) const { return settings_.LayerToName(layer); }
  std::uint32_t GetMask(std::initializer_list<std::string_view> names) const { return settings_.GetMask(names); }
  bool LayersMeet(int a, int b) const { return settings_.LayersMeet(a, b); }
  void SetLayersMeet(int a, int b, bool meet) {
    settings_.SetLayersMeet(a, b, meet);
    matrixChanged_ = true;
  }

  // ---- queries ----
  // Queries see the colliders where the last physics step put them (a
  // character's own moves at once, colliders added since with the fields they
  // have now); SyncTransforms() shows them every move made since.
  // The nearest collider along the ray, if any within maxDistance. A sideways
  // ray misses colliders that contain its origin; a ray straight up or down
  // meets every volume over or under its point whose height range it reaches,
  // from distance 0 when it starts inside.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit, float maxDistance = kInfinity,
               const RaycastFilter& filter = {});
  // Every collider along the ray, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = kInfinity,
                                     const RaycastFilter& filter = {});
  // The colliders whose outline contains the point's place on the floor, at any height.
  std::vector<Collider*> OverlapPoint(const glm::vec3& point, const RaycastFilter& filter = {});

  // Copies every registered collider's transform and fields into Box2D now
  // (each physics step does it first).
  void SyncTransforms();

  // ---- navigation obstacles ----
  // The solid, enabled colliders marked as navigation obstacles.
  std::vector<ObstacleFootprint> NavigationObstacles();
  // The floor rectangles where obstacles appeared, moved, changed or went away
  // since the last call (both the old and the new place), as seen by the
  // physics steps so far.
  std::vector<FloorBounds> TakeObstacleChanges();

  // ---- for tests and tools ----
  // Up to this many colliders, rays and the search for trigger contacts look at
  // each collider's box in turn, which in a shop of a few dozen costs far less
  // than walking Box2D's tree; in larger worlds they walk the tree. Both find
  // the same hits in the same order and the same contacts.
  static constexpr std::size_t kScanLimit = 128;
  void SetScanLimit(std::size_t limit) { scanLimit_ = limit; }
  int colliderCount() const { return static_cast<int>(records_.size()); }
  int triggerPairCount() const { return static_cast<int>(touching_.size()); }

  // ---- called by the components ----
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void OnColliderDestroyed(Collider& collider);
  // A Rigidbody under `root` appeared or went away (`leaving`, when given, is going).
  void RefreshBodies(GameObject& root, const Rigidbody* leaving = nullptr);
  CollisionFlags MoveCharacter(CharacterMotion& character, const glm::vec3& motion);

 private:
  struct TriggerPair {
    std::uint64_t key = 0;
    std::uint32_t a = 0;  // the lower registration number
    std::uint32_t b = 0;
    ColliderRecord* ra = nullptr;  // valid while no collider has left since the pair was found
    ColliderRecord* rb = nullptr;
    bool entered = false;  // OnTriggerEnter has been delivered
  };
  struct PendingExit {
    Handle<Collider> a;
    Handle<Collider> b;
  };
  // A query's first look at a collider, packed so that a pass over them all stays
  // in a few cache lines: the box around its fixtures, its layer's bit, and 1 for a trigger.
  struct QueryEntry {
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    std::uint32_t layerBit = 1;
    std::uint32_t trigger = 0;
    ColliderRecord* record = nullptr;
  };
  // A collider a ray met, before it becomes a RaycastHit.
  struct RayFind {
    ColliderRecord* record = nullptr;
    float distance = 0;
    glm::vec3 normal{0, 0, 0};
  };
  enum class Phase { Enter, Stay, Exit };

  void Sync(ColliderRecord& record);
  void SyncRecentlyRegistered();
  void RebuildFixtures(ColliderRecord& record);
  void ResolveBody(ColliderRecord& record, const Rigidbody* leaving);
  void NoteObstacle(ColliderRecord& record, const FloorBounds* oldBounds);
  void StepBodies();
  void FindTriggerPairs(std::vector<TriggerPair>& found);
  void ReportTriggers();
  void ReportPendingExits();
  void Deliver(const TriggerPair& pair, Phase phase);
  template <class StillValid>
  void DeliverTo(Collider& self, Collider& other, Phase phase, StillValid&& stillValid);
  TriggerPair* FindPair(std::uint64_t key);
  ColliderRecord* Find(std::uint32_t id) const;
  bool Accepts(const ColliderRecord& record, const RaycastFilter& filter) const;
  void RefreshQueryEntry(ColliderRecord& record);
  // Fills found_ with what the ray meets, in no particular order; false for no ray at all.
  bool FindAlongRay(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, const RaycastFilter& filter,
                    glm::vec3& unit);
  RaycastHit MakeHit(const RayFind& find, const glm::vec3& origin, const glm::vec3& unit) const;

  Engine& engine_;
  PhysicsSettings settings_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<PhysicsContactFilter> contactFilter_;
  std::vector<std::unique_ptr<ColliderRecord>> records_;
  std::vector<QueryEntry> queryEntries_;  // one for each record, at the record's index
  std::vector<RayFind> found_;            // the ray being cast's finds
  std::size_t scanLimit_ = kScanLimit;
  std::unordered_map<std::uint32_t, ColliderRecord*> byId_;
  std::uint32_t nextId_ = 1;
  std::vector<TriggerPair> touching_;  // sorted by key; pairs being reported
  std::vector<PendingExit> pendingExits_;
  std::vector<FloorBounds> obstacleChanges_;
  std::vector<std::uint32_t> recentlyRegistered_;  // since the last full sync
  std::uint64_t departures_ = 0;
  std::uint64_t pairsFoundAt_ = 0;  // departures_ when touching_ was last found
  bool matrixChanged_ = false;
  int quietSteps_ = 0;  // counts colliders leaving, so reports know when to look again
};

}  // namespace engine

#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshQueryFilter.h"
#include "engine/nav/NavigationSettings.h"
#include "engine/nav/WalkableQuad.h"
#include "engine/physics/FloorBounds.h"
#include "engine/physics/ObstacleFootprint.h"

struct dtCrowdAgent;

namespace engine {

class AgentNavMesh;
class Engine;
class NavMeshAgent;
class NavMeshSurface;
class Scene;

// The navigation meshes of a scene, one per agent type, and the agents walking
// on them. Made through engine.System<NavigationWorld>().
//
// Build(scene) makes the meshes from the scene's NavMeshSurface components and
// the solid colliders marked as navigation obstacles; the scene loader (or the
// game) calls it once a scene has loaded. Afterwards, obstacles that appear,
// move, become solid or go away, and surfaces switched on or off, patch the
// tiles they touch before the agents' next move. Agents move once per frame,
// after every component's Update, in game time.
//
// Settings (agent types, areas, cell sizes) are read by LoadSettings from a
// file whose path the caller gives (assets/config/navigation.json); they take
// effect at the next Build.
class NavigationWorld : public EngineSystem {
 public:
  static constexpr int kAllAreas = -1;

  explicit NavigationWorld(Engine& engine);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  int order() const override { return 200; }
  void AfterUpdate(Engine& engine) override;

  // ---- settings ----
  bool LoadSettings(const std::filesystem::path& file);
  const NavigationSettings& settings() const { return settings_; }
  void SetSettings(const NavigationSettings& settings) { settings_ = settings; }
  int GetSettingsCount() const { return static_cast<int>(settings_.agentTypes().size()); }
  // The agent type at `index` of the settings (its id is the index).
  const AgentTypeSettings& GetSettingsByIndex(int index) const;
  // "" for an unknown id.
  std::string GetSettingsNameFromID(int agentTypeID) const;
  // -1 when there is no such area.
  int GetAreaFromName(std::string_view name) const { return settings_.GetAreaFromName(name); }

  // ---- the meshes ----
  void Build(Scene& scene);
  // Forgets the meshes; agents stand still off the mesh until the next Build.
  void Clear();
  bool isBuilt(int agentTypeID = 0) const;
  // Looks at the obstacles now and patches the mesh wherever they or the
  // surfaces changed, instead of waiting for the next physics step and move.
  void UpdateNavMesh();
  // How many tiles the last patch rebuilt.
  int lastRebuiltTileCount() const { return lastRebuiltTiles_; }
  // Before each move at most this many tiles are rebuilt (the rest wait for the
  // next frames), so that a big change never stalls a frame.
  int tilesPerFrame = 4;

  // The nearest mesh point within maxDistance of `source` on an area of the
  // filter's mask, on the mesh of the filter's agent type.
  bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                      const NavMeshQueryFilter& filter) const;
  bool SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance, int areaMask) const {
    return SamplePosition(source, hit, maxDistance, NavMeshQueryFilter{0, areaMask});
  }
  // The corners of the shortest walk on the filter's mesh from the mesh point
  // nearest `source` to the one nearest `target` (each within 4 units), the end
  // point included. When the target cannot be reached the walk ends at the
  // reachable point nearest to it and `complete` (if given) is false. False, with
  // no corners, when either end has no mesh point near or there is no mesh.
  bool CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavMeshQueryFilter& filter,
                     std::vector<glm::vec3>& corners, bool* complete = nullptr) const;

  // What a scene may ask the build for: walkable ground within this many metres of
  // the origin, and at most this many cells under each agent type's ground (a shop
  // has about a quarter of a million; this many take a few seconds).
  static constexpr float kMaxFloorReach = 2000;
  static constexpr double kMaxBuildCells = 1 << 23;

  // ---- called by the components ----
  void Register(NavMeshSurface& surface);
  void Unregister(NavMeshSurface& surface);
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  bool RequestDestination(NavMeshAgent& agent, const glm::vec3& target);
  bool Warp(NavMeshAgent& agent, const glm::vec3& position);
  void ResetPath(NavMeshAgent& agent);

 private:
  static constexpr float kDestinationReach = 4.0f;  // how far from a target its mesh point may be

  void ApplyChanges(int tileLimit);
  AgentNavMesh* MeshFor(int agentTypeID) const;
  std::vector<WalkableQuad> QuadsFor(int agentTypeID) const;
  // Widens the ground by the surface's face; false when the face is beyond the reach.
  bool IncludeInGround(const NavMeshSurface& surface);
  std::vector<ObstacleFootprint> Obstacles();
  void Place(NavMeshAgent& agent);
  void RemoveFromCrowd(NavMeshAgent& agent);
  void BeforeMove(NavMeshAgent& agent, AgentNavMesh& mesh, float dt);
  void AfterMove(NavMeshAgent& agent, AgentNavMesh& mesh, float dt);
  void ApplyParameters(NavMeshAgent& agent, AgentNavMesh& mesh);
  // One crowd update of the mesh's agents.
  void Move(AgentNavMesh& mesh, int type, float dt);
  void Replace(AgentNavMesh& mesh);

  Engine& engine_;
  NavigationSettings settings_;
  std::vector<std::unique_ptr<AgentNavMesh>> meshes_;  // by agent type id; empty where none was built
  std::vector<NavMeshSurface*> surfaces_;
  std::vector<NavMeshAgent*> agents_;
  std::vector<FloorBounds> surfaceChanges_;
  const Scene* builtScene_ = nullptr;
  // The ground of the built scene's surfaces since the build (within the reach).
  std::optional<FloorBounds> ground_;
  static constexpr float kGroundMargin = 2.0f;  // beyond an agent's radius and a tile's border
  int lastRebuiltTiles_ = 0;
  std::vector<dtCrowdAgent*> resting_;  // the crowd agents sitting out the current move
};

}  // namespace engine

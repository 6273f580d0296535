#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/nav/AgentTypeSettings.h"
#include "engine/nav/NavMeshTileBuilder.h"
#include "engine/nav/NavigationArea.h"
#include "engine/nav/WalkableQuad.h"
#include "engine/physics/FloorBounds.h"
#include "engine/physics/ObstacleFootprint.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;
class dtQueryFilter;

namespace engine {

// The tiled navigation mesh of one agent type, with its query object and the
// crowd that moves that type's agents. Tiles are squares of the floor plane;
// when obstacles or surfaces change, only the tiles they touch are rebuilt.
class AgentNavMesh {
 public:
  struct Config {
    AgentTypeSettings agent;
    std::vector<NavigationArea> areas;
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    int tileSize = 48;
    int maxAgents = 128;
  };

  explicit AgentNavMesh(const Config& config);
  ~AgentNavMesh();
  AgentNavMesh(const AgentNavMesh&) = delete;
  AgentNavMesh& operator=(const AgentNavMesh&) = delete;

  // Builds every tile under the quads; false when Detour could not be set up.
  bool Build(const std::vector<WalkableQuad>& quads, const std::vector<ObstacleFootprint>& obstacles);
  // Marks the tiles near a changed place for rebuilding.
  void MarkDirty(const FloorBounds& bounds);
  bool hasDirtyTiles() const { return !dirty_.empty(); }
  // Rebuilds up to `limit` of the marked tiles (all when limit < 0); returns how many.
  int RebuildDirty(const std::vector<WalkableQuad>& quads, const std::vector<ObstacleFootprint>& obstacles,
                   int limit = -1);

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  dtCrowd* crowd() const { return crowd_; }
  const AgentTypeSettings& agent() const { return config_.agent; }
  // The crowd's filter index for an area mask (made on first use; 0 when full).
  int FilterFor(int areaMask);
  // A filter of the configured area costs over `areaMask`.
  void MakeFilter(int areaMask, dtQueryFilter& filter) const;

  // Detour's heights sit half a cell above the faces they were built from.
  glm::vec3 ToDetour(const glm::vec3& p) const { return {p.x, p.y + heightBias(), p.z}; }
  glm::vec3 FromDetour(const glm::vec3& p) const { return {p.x, p.y - heightBias(), p.z}; }
  float heightBias() const { return config_.cellHeight * 0.5f; }
  float tileWorldSize() const { return config_.tileSize * config_.cellSize; }

 private:
  void BuildTile(int tx, int ty, const std::vector<WalkableQuad>& quads,
                 const std::vector<ObstacleFootprint>& obstacles);

  Config config_;
  NavMeshTileBuilder::Config builderConfig_;
  dtNavMesh* mesh_ = nullptr;
  dtNavMeshQuery* query_ = nullptr;
  dtCrowd* crowd_ = nullptr;
  std::set<std::pair<int, int>> dirty_;
  std::vector<int> filterMasks_;  // crowd filter index -> area mask
};

}  // namespace engine

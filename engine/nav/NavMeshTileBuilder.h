#pragma once

#include <vector>

#include "engine/nav/AgentTypeSettings.h"
#include "engine/nav/WalkableQuad.h"
#include "engine/physics/FloorBounds.h"
#include "engine/physics/ObstacleFootprint.h"

namespace engine {

// Builds the Detour data of one navigation tile with Recast: the walkable
// quads are rasterised, the obstacles cut out, the rest eroded by the agent's
// radius and turned into polygons.
class NavMeshTileBuilder {
 public:
  struct Config {
    AgentTypeSettings agent;
    float cellSize = 0.1f;
    float cellHeight = 0.05f;
    int tileSize = 48;
    float baseHeight = 0;  // the heightfield's floor, on a half cell
    float ceiling = 10;    // the heightfield's top
  };

  explicit NavMeshTileBuilder(const Config& config) : config_(config) {}

  // Detour tile data allocated with dtAlloc (for addTile with DT_TILE_FREE_DATA),
  // or nullptr when nothing in the tile is walkable.
  unsigned char* Build(int tileX, int tileY, const FloorBounds& tileBounds, const std::vector<WalkableQuad>& quads,
                       const std::vector<ObstacleFootprint>& obstacles, int& dataSize) const;

  // How far outside its own square a tile looks (its border).
  float borderWorld() const;

 private:
  int walkableRadiusCells() const;
  Config config_;
};

}  // namespace engine

/*
 * Owns one agent type's Detour mesh, query and crowd, and keeps the mesh up to date tile by tile.
 * Build creates all three and fills the tiles under the quads; afterwards MarkDirty collects tile
 * coordinates and RebuildDirty works them off through the same BuildTile. Area masks registered
 * with FilterFor outlive a Build, so the filter indices agents hold keep their meaning.
 */
#include "engine/nav/AgentNavMesh.h"

#include <algorithm>
#include <cmath>

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kQueryNodes = 4096;
constexpr int kMaxTileBits = 14;
// Detour needs at least 10 of the 32 bits for the salt that tells stale references apart, which
// leaves 22 to share.
constexpr int kRefBits = 22;  // tile and polygon bits of a 32-bit polygon reference

// The smallest number of bits that can number `count` things: 5 gives 3, while 0 and 1 give 0.
int BitsFor(int count) {
  int bits = 0;
  while ((1 << bits) < count) ++bits;
  return bits;
}

}  // namespace

AgentNavMesh::AgentNavMesh(const Config& config) : config_(config) {
  builderConfig_.agent = config.agent;
  builderConfig_.cellSize = config.cellSize;
  builderConfig_.cellHeight = config.cellHeight;
  builderConfig_.tileSize = config.tileSize;
}

AgentNavMesh::~AgentNavMesh() {
  // The crowd and the query point into the mesh, so the mesh goes last.
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

void AgentNavMesh::MakeFilter(int areaMask, dtQueryFilter& filter) const {
  // Detour's polygon flags are 16 bits wide; a mask of -1 becomes 0xffff and matches a polygon
  // with any flag set.
  filter.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
  filter.setExcludeFlags(0);
  for (size_t i = 0; i < config_.areas.size(); ++i) {
    // Detour's area numbers are shifted by one: the first configured area sets the cost of area 1.
    filter.setAreaCost(static_cast<int>(i) + 1, config_.areas[i].cost);
  }
}

int AgentNavMesh::FilterFor(int areaMask) {
  for (size_t i = 0; i < filterMasks_.size(); ++i) {
    if (filterMasks_[i] == areaMask) return static_cast<int>(i);
  }
  if (filterMasks_.size() >= DT_CROWD_MAX_QUERY_FILTER_TYPE) return 0;
  const int index = static_cast<int>(filterMasks_.size());
  filterMasks_.push_back(areaMask);
  // Before the first Build there is no crowd; the mask is only remembered and Build sets up its
  // filter.
  if (crowd_) MakeFilter(areaMask, *crowd_->getEditableFilter(index));
  return index;
}

bool AgentNavMesh::Build(const std::vector<WalkableQuad>& quads, const std::vector<ObstacleFootprint>& obstacles) {
  dtFreeCrowd(crowd_);
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
  crowd_ = nullptr;
  query_ = nullptr;
  mesh_ = nullptr;
  dirty_.clear();

  FloorBounds all{{0, 0}, {0, 0}};
  float low = 0, high = 0;
  for (size_t i = 0; i < quads.size(); ++i) {
    if (i == 0) {
      all = quads[i].bounds;
      low = quads[i].bottom;
      high = quads[i].top;
    } else {
      all.Include(quads[i].bounds);
      low = std::min(low, quads[i].bottom);
      high = std::max(high, quads[i].top);
    }
  }
  // A floor on a multiple of the cell height lands half a cell inside a voxel,
  // so that rounding never moves it by a whole cell.
  const float ch = config_.cellHeight;
  // With a cell height of 0.05 and the lowest floor at 0, the base is -2.025, so that floor lies
  // 40.5 cells above it.
  builderConfig_.baseHeight = std::floor((low - 2.0f) / ch) * ch - 0.5f * ch;
  builderConfig_.ceiling = high + config_.agent.agentHeight + 2.0f;

  const float tile = tileWorldSize();
  // Floor, not a plain cast, keeps negative coordinates right: with tiles of 4.8, x = -0.5 belongs
  // to tile -1, where a cast would give 0.
  const int x0 = static_cast<int>(std::floor(all.min.x / tile)), x1 = static_cast<int>(std::floor(all.max.x / tile));
  const int y0 = static_cast<int>(std::floor(all.min.y / tile)), y1 = static_cast<int>(std::floor(all.max.y / tile));
  const int tiles = quads.empty() ? 1 : (x1 - x0 + 1) * (y1 - y0 + 1);
  // Tile and polygon numbers share the 22 bits, so more tiles mean fewer polygons in each.
  // Counting double leaves room for tiles added later outside the first area. For 100 tiles, 200
  // needs 8 bits: 256 tiles of up to 16384 polygons. The cap of 14 bits still leaves 256 polygons
  // a tile.
  const int tileBits = std::min(kMaxTileBits, std::max(6, BitsFor(tiles * 2)));
  dtNavMeshParams params{};
  // A zero origin makes Detour's tile numbers equal to the ones computed here from world
  // coordinates.
  params.orig[0] = params.orig[1] = params.orig[2] = 0;
  params.tileWidth = tile;
  params.tileHeight = tile;
  params.maxTiles = 1 << tileBits;
  params.maxPolys = 1 << (kRefBits - tileBits);

  mesh_ = dtAllocNavMesh();
  query_ = dtAllocNavMeshQuery();
  crowd_ = dtAllocCrowd();
  if (!mesh_ || !query_ || !crowd_ || dtStatusFailed(mesh_->init(&params)) ||
      dtStatusFailed(query_->init(mesh_, kQueryNodes)) ||
      !crowd_->init(config_.maxAgents, std::max(config_.agent.agentRadius, 1.0f), mesh_)) {
    Log::Error("navigation: the mesh of agent type '" + config_.agent.name + "' could not be set up");
    return false;
  }
  // Obstacle avoidance of medium quality: enough for a shop's crowd, at half
  // the samples of the finer settings.
  dtObstacleAvoidanceParams avoidance = *crowd_->getObstacleAvoidanceParams(0);
  avoidance.velBias = 0.5f;
  avoidance.adaptiveDivs = 5;
  avoidance.adaptiveRings = 2;
  avoidance.adaptiveDepth = 2;
  crowd_->setObstacleAvoidanceParams(0, &avoidance);
  // The new crowd starts with default filters, so those of the masks already handed out are
  // restored at the same indices.
  for (size_t i = 0; i < filterMasks_.size(); ++i) {
    MakeFilter(filterMasks_[i], *crowd_->getEditableFilter(static_cast<int>(i)));
  }

  if (quads.empty()) return true;
  for (int ty = y0; ty <= y1; ++ty) {
    for (int tx = x0; tx <= x1; ++tx) BuildTile(tx, ty, quads, obstacles);
  }
  return true;
}

void AgentNavMesh::MarkDirty(const FloorBounds& bounds) {
  if (!mesh_) return;
  // A change also affects the ground an agent's radius away, which may lie in the next tile. With
  // radius 0.3 and cells of 0.1 the margin is 0.7, so an edge at 4.5 also marks the tile that
  // begins at 4.8.
  const FloorBounds reach = bounds.Expanded(config_.agent.agentRadius + config_.cellSize * 4);
  const float tile = tileWorldSize();
  const int x0 = static_cast<int>(std::floor(reach.min.x / tile)),
            x1 = static_cast<int>(std::floor(reach.max.x / tile));
  const int y0 = static_cast<int>(std::floor(reach.min.y / tile)),
            y1 = static_cast<int>(std::floor(reach.max.y / tile));
  for (int ty = y0; ty <= y1; ++ty) {
    for (int tx = x0; tx <= x1; ++tx) dirty_.insert({tx, ty});
  }
}

int AgentNavMesh::RebuildDirty(const std::vector<WalkableQuad>& quads, const std::vector<ObstacleFootprint>& obstacles,
                               int limit) {
  int count = 0;
  while (!dirty_.empty() && (limit < 0 || count < limit)) {
    // The pair is copied, so it survives the erase on the next line. The set hands out the lowest
    // tx first, then the lowest ty.
    const auto [tx, ty] = *dirty_.begin();
    dirty_.erase(dirty_.begin());
    BuildTile(tx, ty, quads, obstacles);
    ++count;
  }
  return count;
}

void AgentNavMesh::BuildTile(int tx, int ty, const std::vector<WalkableQuad>& quads,
                             const std::vector<ObstacleFootprint>& obstacles) {
  const float tile = tileWorldSize();
  const FloorBounds bounds{{tx * tile, ty * tile}, {(tx + 1) * tile, (ty + 1) * tile}};
  // The old tile must go first, as Detour refuses to add one to an occupied place. If the builder
  // then returns no data, the place stays empty.
  if (dtTileRef old = mesh_->getTileRefAt(tx, ty, 0)) mesh_->removeTile(old, nullptr, nullptr);
  NavMeshTileBuilder builder(builderConfig_);
  int size = 0;
  unsigned char* data = builder.Build(tx, ty, bounds, quads, obstacles, size);
  if (!data) return;
  // With DT_TILE_FREE_DATA the mesh owns the data once the tile is added; after a failure it still
  // belongs to this method, which frees it.
  if (dtStatusFailed(mesh_->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
    dtFree(data);
    Log::Warning("navigation: no room for tile (" + std::to_string(tx) + ", " + std::to_string(ty) +
                 ") of agent type '" + config_.agent.name + "'");
  }
}

}  // namespace engine

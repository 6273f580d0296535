/*
 * Turns the walkable quads and obstacle footprints around one tile into the binary tile data
 * Detour loads. Build runs Recast's stages in a fixed order, each feeding the later ones:
 * triangles, heightfield, compact heightfield, regions, contours, polygons, detail mesh. The
 * intermediate objects sit in unique_ptrs with Recast's own free functions, so an early return
 * releases them. A null result with size 0 stands both for a tile without walkable ground and for
 * a step that failed.
 */
#include "engine/nav/NavMeshTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace engine {
namespace {

struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Recast reserves area 0 for "not walkable": our area i is Recast's i + 1.
unsigned char RecastArea(int area) { return static_cast<unsigned char>(std::clamp(area, 0, 61) + 1); }

}  // namespace

int NavMeshTileBuilder::walkableRadiusCells() const {
  return static_cast<int>(std::ceil(config_.agent.agentRadius / config_.cellSize));
}

// Has to stay equal to the border Build puts around the tile, in world units: 3 radius cells plus
// 3, at 0.2 a cell, is 1.2.
float NavMeshTileBuilder::borderWorld() const { return (walkableRadiusCells() + 3) * config_.cellSize; }

unsigned char* NavMeshTileBuilder::Build(int tileX, int tileY, const FloorBounds& tileBounds,
                                         const std::vector<WalkableQuad>& quads,
                                         const std::vector<ObstacleFootprint>& obstacles, int& dataSize) const {
  dataSize = 0;
  const AgentTypeSettings& agent = config_.agent;
  rcConfig cfg{};
  cfg.cs = config_.cellSize;
  cfg.ch = config_.cellHeight;
  cfg.walkableSlopeAngle = agent.agentSlope;
  // Height rounds up and climb rounds down, so that rounding admits no gap too low and no step too
  // high: with cells 0.3 high, a height of 2.0 takes 7 cells and a climb of 0.4 takes 1.
  cfg.walkableHeight = static_cast<int>(std::ceil(agent.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(agent.agentClimb / cfg.ch));
  cfg.walkableRadius = walkableRadiusCells();
  cfg.maxEdgeLen = static_cast<int>(12.0f / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = 6;
  cfg.tileSize = config_.tileSize;
  // The margin shows the erosion and the regions the ground beyond the tile, so the tile's edge
  // isn't taken for a wall. With 3 radius cells the border is 6, and a tile of 48 cells is worked
  // on as 60 by 60.
  cfg.borderSize = cfg.walkableRadius + 3;
  cfg.width = cfg.tileSize + cfg.borderSize * 2;
  cfg.height = cfg.tileSize + cfg.borderSize * 2;
  // Shop floors are flat: sparse height samples are enough (Recast needs some).
  cfg.detailSampleDist = 2.0f;
  cfg.detailSampleMaxError = cfg.ch;
  const float border = cfg.borderSize * cfg.cs;
  // FloorBounds is flat: its y is the heightfield's z axis.
  cfg.bmin[0] = tileBounds.min.x - border;
  cfg.bmin[1] = config_.baseHeight;
  cfg.bmin[2] = tileBounds.min.y - border;
  cfg.bmax[0] = tileBounds.max.x + border;
  cfg.bmax[1] = config_.ceiling;
  cfg.bmax[2] = tileBounds.max.y + border;
  const FloorBounds reach{{cfg.bmin[0], cfg.bmin[2]}, {cfg.bmax[0], cfg.bmax[2]}};

  // The walkable faces that reach into this tile, two triangles each.
  std::vector<float> vertices;
  std::vector<int> triangles;
  std::vector<unsigned char> areas;
  const float walkableCos = std::cos(glm::radians(agent.agentSlope));
  for (const WalkableQuad& quad : quads) {
    if (!quad.bounds.Overlaps(reach)) continue;
    const int base = static_cast<int>(vertices.size() / 3);
    for (const glm::vec3& c : quad.corners) vertices.insert(vertices.end(), {c.x, c.y, c.z});
    glm::vec3 normal = glm::cross(quad.corners[1] - quad.corners[0], quad.corners[2] - quad.corners[0]);
    const bool flipped = normal.y < 0;
    const float length = glm::length(normal);
    // The length test comes first because a quad without area would divide by zero. The absolute
    // value makes the slope test independent of winding: with a limit of 60 degrees the cosine is
    // 0.5, and a face tilted by 30 has 0.87 and passes.
    const bool walkable = length > 1e-8f && std::abs(normal.y) / length >= walkableCos;
    const unsigned char area = walkable ? RecastArea(quad.area) : RC_NULL_AREA;
    if (flipped) {
      triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    } else {
      triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    areas.insert(areas.end(), {area, area});
  }
  if (triangles.empty()) return nullptr;

  rcContext context(false);
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&context, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
    return nullptr;
  }
  if (!rcRasterizeTriangles(&context, vertices.data(), static_cast<int>(vertices.size() / 3), triangles.data(),
                            areas.data(), static_cast<int>(areas.size()), *solid, cfg.walkableClimb)) {
    return nullptr;
  }
  // Only walkable faces are rasterised, so there are no low obstacles to step
  // onto; ground cut off by a drop is not connected to the floor below anyway.
  rcFilterWalkableLowHeightSpans(&context, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&context, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact)) {
    return nullptr;
  }
  solid.reset();

  // Obstacles: the ground whose headroom they enter is cut away, unless they
  // are low enough to step over.
  for (const ObstacleFootprint& obstacle : obstacles) {
    if (!obstacle.bounds.Overlaps(reach)) continue;
    // Ground at a height from low to high is cut. For an agent 2.0 tall with a climb of 0.4, a
    // shelf from 1.5 to 1.8 cuts from -0.5 to 1.4, so a floor at 0 goes; a kerb with its top at
    // 0.3 cuts up to -0.1, and the floor stays.
    const float low = obstacle.bottom - agent.agentHeight;
    const float high = obstacle.top - agent.agentClimb;
    if (high < low) continue;
    for (const FloorShape& shape : obstacle.shapes) {
      if (shape.kind == FloorShape::Kind::Circle) {
        const float at[3] = {shape.center.x, low, shape.center.y};
        rcMarkCylinderArea(&context, at, shape.radius, high - low, RC_NULL_AREA, *compact);
      } else {
        float corners[3 * FloorShape::kMaxCorners];
        for (int i = 0; i < shape.cornerCount; ++i) {
          corners[i * 3 + 0] = shape.corners[static_cast<size_t>(i)].x;
          corners[i * 3 + 1] = low;
          corners[i * 3 + 2] = shape.corners[static_cast<size_t>(i)].y;
        }
        rcMarkConvexPolyArea(&context, corners, shape.cornerCount, low, high, RC_NULL_AREA, *compact);
      }
    }
  }

  // Erosion follows the cutting so that the radius is kept clear around obstacles as well as along
  // the ground's edges, and precedes the regions, which are built from what is left.
  if (!rcErodeWalkableArea(&context, cfg.walkableRadius, *compact)) return nullptr;
  // Layer regions: cheaper than watershed and well suited to small tiles.
  if (!rcBuildLayerRegions(&context, *compact, cfg.borderSize, cfg.minRegionArea)) return nullptr;

  std::unique_ptr<rcContourSet, ContourDeleter> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&context, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) {
    return nullptr;
  }
  if (contours->nconts == 0) return nullptr;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> mesh(rcAllocPolyMesh());
  if (!mesh || !rcBuildPolyMesh(&context, *contours, cfg.maxVertsPerPoly, *mesh)) return nullptr;
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&context, *mesh, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail)) {
    return nullptr;
  }
  if (mesh->npolys == 0) return nullptr;
  for (int i = 0; i < mesh->npolys; ++i) {
    const int area = mesh->areas[i];
    // Recast leaves the flags to the caller. Area i was stored as i + 1, so this gives bit i
    // again: area 2 is stored as 3 and gets flag 4. A flag has 16 bits; areas beyond them get 0,
    // which matches no mask.
    mesh->flags[i] = area >= 1 && area <= 16 ? static_cast<unsigned short>(1u << (area - 1)) : 0;
  }

  dtNavMeshCreateParams params{};
  params.verts = mesh->verts;
  params.vertCount = mesh->nverts;
  params.polys = mesh->polys;
  params.polyAreas = mesh->areas;
  params.polyFlags = mesh->flags;
  params.polyCount = mesh->npolys;
  params.nvp = mesh->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  params.walkableHeight = agent.agentHeight;
  params.walkableRadius = agent.agentRadius;
  params.walkableClimb = agent.agentClimb;
  params.tileX = tileX;
  params.tileY = tileY;
  params.tileLayer = 0;
  // These bounds no longer include the border, which Recast took off while building the contours;
  // those in cfg still do.
  rcVcopy(params.bmin, mesh->bmin);
  rcVcopy(params.bmax, mesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    dataSize = 0;
    return nullptr;
  }
  return data;
}

}  // namespace engine

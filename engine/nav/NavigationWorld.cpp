/*
 * Keeps one navigation mesh per agent type for a single built scene, and answers position and path
 * queries on them. Build makes everything anew. After that, surfaces switched on or off queue
 * their bounds here, PhysicsWorld collects those of obstacles, and ApplyChanges turns both into
 * dirty tiles and rebuilds them, within a limit if one is given. A mesh's place in meshes_ is its
 * agent type's id, and a null entry means that type has no mesh. Agents hold an index into their
 * mesh's crowd, so they are taken out before the meshes go.
 */
#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/AgentNavMesh.h"
#include "engine/nav/DetourPoint.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using nav_detail::Vec;

// ---- settings ---------------------------------------------------------------------

NavigationWorld::NavigationWorld(Engine& engine) : engine_(engine) {}

// The crowds end with this object, so agents that are still listed must not keep an index into
// them.
NavigationWorld::~NavigationWorld() {
  for (NavMeshAgent* agent : agents_) agent->crowdIndex_ = -1;
}

bool NavigationWorld::LoadSettings(const std::filesystem::path& file) { return settings_.LoadFile(file); }

// An index out of range gives the nearest entry: with two types, 5 gives the second and -1 the
// first. This relies on the settings having at least one type.
const AgentTypeSettings& NavigationWorld::GetSettingsByIndex(int index) const {
  const auto& types = settings_.agentTypes();
  return types[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(types.size()) - 1))];
}

std::string NavigationWorld::GetSettingsNameFromID(int agentTypeID) const {
  const AgentTypeSettings* type = settings_.FindAgentType(agentTypeID);
  return type ? type->name : std::string();
}

// ---- building ---------------------------------------------------------------------

AgentNavMesh* NavigationWorld::MeshFor(int agentTypeID) const {
  // Null covers two cases: an id outside the list, and a type whose mesh was not built.
  if (agentTypeID < 0 || agentTypeID >= static_cast<int>(meshes_.size())) return nullptr;
  return meshes_[static_cast<size_t>(agentTypeID)].get();
}

bool NavigationWorld::isBuilt(int agentTypeID) const { return MeshFor(agentTypeID) != nullptr; }

namespace {

// Ground farther out than this from the origin is not built on: tile numbers stay
// far inside an int and a build within seconds.
bool WithinReach(const WalkableQuad& face) {
  const float reach = NavigationWorld::kMaxFloorReach;
  const auto inside = [reach](float v) { return std::isfinite(v) && std::abs(v) <= reach; };
  return inside(face.bounds.min.x) && inside(face.bounds.max.x) && inside(face.bounds.min.y) &&
         inside(face.bounds.max.y) && inside(face.bottom) && inside(face.top);
}

}  // namespace

// The ground only grows between builds. A surface that is switched off or moved leaves its old
// area included, so that changes there can still mark the tiles which have to lose their polygons.
// A face out of reach returns false and leaves the ground as it was.
bool NavigationWorld::IncludeInGround(const NavMeshSurface& surface) {
  const WalkableQuad face = surface.TopFace();
  if (!WithinReach(face)) return false;
  if (ground_) {
    ground_->Include(face.bounds);
  } else {
    ground_ = face.bounds;
  }
  return true;
}

// The faces are computed afresh at each call, so a rebuild sees the surfaces where they are now.
// Those of other scenes are passed over.
std::vector<WalkableQuad> NavigationWorld::QuadsFor(int agentTypeID) const {
  std::vector<WalkableQuad> quads;
  for (const NavMeshSurface* surface : surfaces_) {
    if (&surface->gameObject().scene() != builtScene_) continue;
    if (surface->agentTypeID != -1 && surface->agentTypeID != agentTypeID) continue;
    const WalkableQuad face = surface->TopFace();
    if (WithinReach(face)) quads.push_back(face);
  }
  return quads;
}

std::vector<ObstacleFootprint> NavigationWorld::Obstacles() {
  return engine_.System<PhysicsWorld>().NavigationObstacles();
}

void NavigationWorld::Build(Scene& scene) {
  for (NavMeshAgent* agent : agents_) RemoveFromCrowd(*agent);
  meshes_.clear();
  builtScene_ = &scene;
  ground_.reset();
  surfaceChanges_.clear();
  PhysicsWorld& physics = engine_.System<PhysicsWorld>();
  physics.SyncTransforms();
  // Changes recorded up to here are thrown away: the footprints read next already contain them,
  // and keeping them would make the next ApplyChanges rebuild tiles for nothing.
  physics.TakeObstacleChanges();
  const std::vector<ObstacleFootprint> obstacles = physics.NavigationObstacles();

  for (const NavMeshSurface* surface : surfaces_) {
    if (&surface->gameObject().scene() != &scene) continue;
    if (IncludeInGround(*surface)) continue;
    Log::Error("scene \"" + scene.name() + "\", " + surface->gameObject().Path() +
               ": NavMeshSurface: its walkable face lies beyond " + std::to_string(int(kMaxFloorReach)) +
               " m of the origin or is no number; it is left out of the navigation mesh");
  }
  for (const AgentTypeSettings& type : settings_.agentTypes()) {
    std::vector<WalkableQuad> quads = QuadsFor(type.agentTypeID);
    // The entry is added before anything can skip this type, so that positions in meshes_ stay
    // equal to type ids.
    meshes_.emplace_back();
    if (quads.empty()) continue;
    FloorBounds all = quads.front().bounds;
    for (const WalkableQuad& quad : quads) all.Include(quad.bounds);
    // An upper estimate, with one extra cell per axis for ground that starts within a cell: 10 by
    // 20 m in cells of 0.5 m counts as 21 * 41 = 861.
    const double cells = std::ceil((all.max.x - all.min.x) / settings_.cellSize + 1) *
                         std::ceil((all.max.y - all.min.y) / settings_.cellSize + 1);
    if (cells > kMaxBuildCells) {
      Log::Error("scene \"" + scene.name() + "\": the walkable ground of agent type '" + type.name + "' spans " +
                 std::to_string(int(all.max.x - all.min.x)) + " by " + std::to_string(int(all.max.y - all.min.y)) +
                 " m, " + std::to_string(static_cast<long long>(cells)) + " cells of " +
                 std::to_string(settings_.cellSize) + " m; at most " + std::to_string(long(kMaxBuildCells)) +
                 " are built; its navigation mesh is not built");
      continue;
    }
    AgentNavMesh::Config config;
    config.agent = type;
    config.areas = settings_.areas();
    config.cellSize = settings_.cellSize;
    config.cellHeight = settings_.cellHeight;
    config.tileSize = settings_.tileSize;
    config.maxAgents = settings_.maxAgents;
    auto mesh = std::make_unique<AgentNavMesh>(config);
    if (mesh->Build(quads, obstacles)) meshes_.back() = std::move(mesh);
  }

  for (NavMeshAgent* agent : agents_) {
    agent->warnedOffMesh_ = false;
    // The targets went with the old crowds, so an agent that was on its way or had arrived asks
    // for its destination again. A request still waiting is kept as it is; Idle and Failed agents
    // have nothing to resume.
    if (agent->motion_ != NavMeshAgent::Motion::Idle && agent->motion_ != NavMeshAgent::Motion::Failed &&
        !agent->hasRequest_) {
      agent->hasRequest_ = true;
      agent->requested_ = agent->destination_;
    }
    Place(*agent);
  }
}

// Surfaces and agents stay registered, so a later Build finds them. Without a built scene,
// Register queues nothing and ApplyChanges patches nothing.
void NavigationWorld::Clear() {
  for (NavMeshAgent* agent : agents_) RemoveFromCrowd(*agent);
  meshes_.clear();
  builtScene_ = nullptr;
  ground_.reset();
  surfaceChanges_.clear();
}

void NavigationWorld::UpdateNavMesh() {
  if (PhysicsWorld* physics = engine_.FindSystem<PhysicsWorld>()) physics->SyncTransforms();
  ApplyChanges(-1);
}

void NavigationWorld::ApplyChanges(int tileLimit) {
  std::vector<FloorBounds> changes = std::move(surfaceChanges_);
  surfaceChanges_.clear();
  if (PhysicsWorld* physics = engine_.FindSystem<PhysicsWorld>()) {
    for (const FloorBounds& change : physics->TakeObstacleChanges()) changes.push_back(change);
  }
  // This check comes after both queues were emptied, so changes made while there is no mesh are
  // dropped instead of piling up.
  if (!builtScene_) return;
  // Tiles are only ever built under ground: a change is cut to the ground the scene
  // has had since the build, so that a huge or far obstacle marks no tiles beyond it.
  if (!changes.empty()) {
    for (const NavMeshSurface* surface : surfaces_) {
      if (&surface->gameObject().scene() == builtScene_) IncludeInGround(*surface);
    }
  }
  const FloorBounds ground = ground_ ? ground_->Expanded(kGroundMargin) : FloorBounds{};
  std::erase_if(changes, [this, &ground](FloorBounds& change) {
    // The bounds test is written as a negation so that NaN, which fails every comparison, is
    // dropped along with inverted bounds. What remains is clipped: if the widened ground runs from
    // -2 to 22 on an axis, a change from -100 to 5 becomes -2 to 5.
    if (!ground_ || !(change.min.x <= change.max.x && change.min.y <= change.max.y) || !change.Overlaps(ground)) {
      return true;
    }
    change.min = glm::max(change.min, ground.min);
    change.max = glm::min(change.max, ground.max);
    return false;
  });
  // Tiles left over by an earlier limited call count too, so the work goes on even when nothing
  // new has changed.
  bool anyDirty = false;
  for (auto& mesh : meshes_) {
    if (!mesh) continue;
    for (const FloorBounds& change : changes) mesh->MarkDirty(change);
    anyDirty = anyDirty || mesh->hasDirtyTiles();
  }
  if (!anyDirty) return;
  lastRebuiltTiles_ = 0;
  const std::vector<ObstacleFootprint> obstacles = Obstacles();
  for (size_t type = 0; type < meshes_.size(); ++type) {
    AgentNavMesh* mesh = meshes_[type].get();
    if (!mesh || !mesh->hasDirtyTiles()) continue;
    if (tileLimit >= 0 && lastRebuiltTiles_ >= tileLimit) break;
    // The limit is shared by all agent types: if it is 8 and the first mesh rebuilt 5 tiles, the
    // next may rebuild 3.
    const int limit = tileLimit < 0 ? -1 : tileLimit - lastRebuiltTiles_;
    lastRebuiltTiles_ += mesh->RebuildDirty(QuadsFor(static_cast<int>(type)), obstacles, limit);
    // The crowd looks again at every agent on a patched mesh.
    for (NavMeshAgent* agent : agents_) {
      if (agent->meshType_ == static_cast<int>(type)) agent->settled_ = false;
    }
    Replace(*mesh);
  }
}

// Agents standing or walking straight whose polygon was rebuilt are put back on
// the new mesh (the crowd itself repairs only agents following a path).
void NavigationWorld::Replace(AgentNavMesh& mesh) {
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0 || MeshFor(agent->meshType_) != &mesh) continue;
    const dtCrowdAgent* crowdAgent = mesh.crowd()->getAgent(agent->crowdIndex_);
    const dtQueryFilter* filter = mesh.crowd()->getFilter(crowdAgent->params.queryFilterType);
    // Detour puts a new salt into a tile's polygon references when the tile is replaced, so an old
    // reference stops being valid even if the ground looks the same. Agents on untouched tiles are
    // skipped here.
    if (mesh.query()->isValidPolyRef(crowdAgent->corridor.getFirstPoly(), filter)) continue;
    if (agent->motion_ == NavMeshAgent::Motion::Following) continue;
    // Read before the agent is removed and placed again, since both may change its motion.
    const bool hadTarget = agent->motion_ == NavMeshAgent::Motion::Approaching ||
                           agent->motion_ == NavMeshAgent::Motion::Arrived ||
                           agent->motion_ == NavMeshAgent::Motion::Requested;
    RemoveFromCrowd(*agent);
    agent->writtenPosition_ = agent->transform().position();
    Place(*agent);
    if (hadTarget && !agent->hasRequest_) {
      agent->hasRequest_ = true;
      agent->requested_ = agent->destination_;
    }
  }
}

// ---- queries ----------------------------------------------------------------------

bool NavigationWorld::SamplePosition(const glm::vec3& source, NavMeshHit& hit, float maxDistance,
                                     const NavMeshQueryFilter& filter) const {
  hit = NavMeshHit{};
  AgentNavMesh* mesh = MeshFor(filter.agentTypeID);
  // Written as a negation so that a NaN distance is refused as well as a negative one.
  if (!mesh || !(maxDistance >= 0)) return false;
  dtQueryFilter query;
  mesh->MakeFilter(filter.areaMask, query);
  const glm::vec3 center = mesh->ToDetour(source);
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(mesh->query()->findNearestPoly(&center.x, extents, &query, &ref, nearest)) || !ref) return false;
  const glm::vec3 position = mesh->FromDetour(Vec(nearest));
  const float distance = glm::length(position - source);
  // Detour searched a box, whose corners lie farther away than its sides: with a distance of 1 a
  // point at 1.7 can still be found. This cuts the box down to a sphere.
  if (distance > maxDistance) return false;
  unsigned char area = 0;
  mesh->mesh()->getPolyArea(ref, &area);
  hit.position = position;
  hit.distance = distance;
  // Takes back the tile builder's shift by one: stored area 3 is index 2, so the mask is 4.
  hit.mask = area >= 1 ? 1 << (area - 1) : 0;
  hit.hit = true;
  return true;
}

bool NavigationWorld::CalculatePath(const glm::vec3& source, const glm::vec3& target, const NavMeshQueryFilter& filter,
                                    std::vector<glm::vec3>& corners, bool* complete) const {
  // Both results are reset first, so a failed call leaves no corners or flag from an earlier one.
  corners.clear();
  if (complete) *complete = false;
  AgentNavMesh* mesh = MeshFor(filter.agentTypeID);
  if (!mesh) return false;
  dtQueryFilter query;
  mesh->MakeFilter(filter.areaMask, query);
  const float extents[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
  const glm::vec3 from = mesh->ToDetour(source);
  const glm::vec3 to = mesh->ToDetour(target);
  dtPolyRef startRef = 0;
  dtPolyRef endRef = 0;
  float start[3];
  float end[3];
  dtNavMeshQuery& detour = *mesh->query();
  // Detour reports success even when no polygon lies in the box; a zero reference is what shows
  // it.
  if (dtStatusFailed(detour.findNearestPoly(&from.x, extents, &query, &startRef, start)) || !startRef) return false;
  if (dtStatusFailed(detour.findNearestPoly(&to.x, extents, &query, &endRef, end)) || !endRef) return false;
  constexpr int kMaxPathPolys = 256;
  dtPolyRef polys[kMaxPathPolys];
  int polyCount = 0;
  const dtStatus status = detour.findPath(startRef, endRef, start, end, &query, polys, &polyCount, kMaxPathPolys);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  // A walk that stops short ends at the point of its last polygon nearest the target.
  const bool reached = polys[polyCount - 1] == endRef;
  float goal[3] = {end[0], end[1], end[2]};
  // The corners must end inside the polygons that were found, so a path that falls short gets a
  // goal on its last polygon instead of the target's own point.
  if (!reached) detour.closestPointOnPoly(polys[polyCount - 1], end, goal, nullptr);
  float straight[kMaxPathPolys * 3];
  int straightCount = 0;
  if (dtStatusFailed(detour.findStraightPath(start, goal, polys, polyCount, straight, nullptr, nullptr, &straightCount,
                                             kMaxPathPolys)) ||
      straightCount == 0) {
    return false;
  }
  for (int i = 0; i < straightCount; ++i) corners.push_back(mesh->FromDetour(Vec(straight + 3 * i)));
  // A partial path still returns true; callers that need to arrive have to look at this flag.
  if (complete) *complete = reached && !dtStatusDetail(status, DT_PARTIAL_RESULT);
  return true;
}

// ---- surfaces ---------------------------------------------------------------------

void NavigationWorld::Register(NavMeshSurface& surface) {
  if (std::find(surfaces_.begin(), surfaces_.end(), &surface) != surfaces_.end()) return;
  surfaces_.push_back(&surface);
  // Only the bounds are noted here; the tiles are rebuilt by ApplyChanges. A surface of another
  // scene waits for that scene's Build.
  if (builtScene_ && &surface.gameObject().scene() == builtScene_) surfaceChanges_.push_back(surface.TopFace().bounds);
}

void NavigationWorld::Unregister(NavMeshSurface& surface) {
  auto it = std::find(surfaces_.begin(), surfaces_.end(), &surface);
  if (it == surfaces_.end()) return;
  // Taken off the list before its bounds are queued, so that the rebuild no longer finds this face
  // and its ground disappears.
  surfaces_.erase(it);
  if (!builtScene_ || &surface.gameObject().scene() != builtScene_) return;
  // Clear also forgets the built scene, so the remaining surfaces of an unloading scene leave at
  // the check above and the clearing happens once.
  if (surface.gameObject().scene().isUnloading()) {
    Clear();  // the whole scene goes: no patching tile by tile
  } else {
    surfaceChanges_.push_back(surface.TopFace().bounds);
  }
}

}  // namespace engine

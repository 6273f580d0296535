/*
 * Walks the agents over the meshes with one Detour crowd per mesh. Each frame AfterUpdate patches
 * the mesh, gives agents without a crowd slot a new try, then runs BeforeMove, Move and AfterMove
 * in that order for each substep. A requested destination is only recorded on the agent;
 * BeforeMove hands it to the crowd, and AfterMove takes the motion from Requested through
 * Following and Approaching to Arrived, or to Failed. crowdIndex_ and meshType_ name the slot
 * together, and a negative index means the agent is in no crowd. writtenPosition_ holds the last
 * known transform position, which is how a move made elsewhere is noticed.
 */
#include "engine/nav/NavigationWorld.h"

#include <algorithm>
#include <cmath>

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/FloorPlane.h"
#include "engine/nav/AgentNavMesh.h"
#include "engine/nav/DetourPoint.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

using nav_detail::Vec;

namespace {

constexpr float kLongestSubstep = 0.05f;  // seconds of game time per crowd update
// The least arrival radius, so that an agent with a stoppingDistance of 0 can still arrive.
constexpr float kArrivalDistance = 0.02f;
constexpr float kHeadwayDistance = 0.05f;  // less than this gained in kStuckTime counts as stuck
constexpr float kStuckTime = 1.0f;
// Seconds of game time for which a stuck agent ignores its neighbours.
constexpr float kPushThroughTime = 2.0f;
// Size of the corner buffers in AfterMove; what lies beyond that many corners is estimated by a
// straight line.
constexpr int kMaxCorners = 16;

constexpr auto Distance2D = FloorPlane::Distance;

// In these states the crowd has no finished path yet, so AfterMove must not take them for a
// failure.
bool Pending(unsigned char state) {
  return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

// Exact comparison is enough because ApplyParameters derives both sides by the same formulas. A
// parameter that it starts to vary must be compared here too, or a change to it would not wake a
// settled agent.
bool SameParameters(const dtCrowdAgentParams& a, const dtCrowdAgentParams& b) {
  return a.radius == b.radius && a.height == b.height && a.maxAcceleration == b.maxAcceleration &&
         a.maxSpeed == b.maxSpeed && a.collisionQueryRange == b.collisionQueryRange &&
         a.pathOptimizationRange == b.pathOptimizationRange && a.separationWeight == b.separationWeight &&
         a.updateFlags == b.updateFlags && a.obstacleAvoidanceType == b.obstacleAvoidanceType &&
         a.queryFilterType == b.queryFilterType && a.userData == b.userData;
}

bool Still(const float* v) { return v[0] == 0 && v[1] == 0 && v[2] == 0; }

// Whether the crowd's next move can only leave a settled agent where it is: it has
// no target, stands still and looks for nobody (no neighbours, no avoidance). Such
// an agent is still seen, and collided with, by the others.
bool AtRest(const dtCrowdAgent& crowdAgent) {
  return crowdAgent.state == DT_CROWDAGENT_STATE_WALKING && crowdAgent.targetState == DT_CROWDAGENT_TARGET_NONE &&
         crowdAgent.params.collisionQueryRange == 0 && !(crowdAgent.params.updateFlags & DT_CROWD_OBSTACLE_AVOIDANCE) &&
         Still(crowdAgent.vel) && Still(crowdAgent.dvel) && Still(crowdAgent.nvel);
}

// Brings an angle into the range from -180 up to but not including 180. std::fmod keeps the sign
// of its argument, hence the correction: -190 gives -10, then 350, then 170.
float WrapDegrees(float degrees) {
  degrees = std::fmod(degrees + 180.0f, 360.0f);
  if (degrees < 0) degrees += 360.0f;
  return degrees - 180.0f;
}

}  // namespace

// ---- agents -----------------------------------------------------------------------

void NavigationWorld::Register(NavMeshAgent& agent) {
  // A second entry would have the agent stepped twice per substep.
  if (std::find(agents_.begin(), agents_.end(), &agent) != agents_.end()) return;
  agents_.push_back(&agent);
  // The baseline for BeforeMove, which would otherwise take the starting position for a move from
  // outside.
  agent.writtenPosition_ = agent.transform().position();
  Place(agent);
}

void NavigationWorld::Unregister(NavMeshAgent& agent) {
  // The slot goes first: its userData points at this agent, and finding it needs crowdIndex_ and
  // meshType_.
  RemoveFromCrowd(agent);
  std::erase(agents_, &agent);
  agent.motion_ = NavMeshAgent::Motion::Idle;
  agent.hasRequest_ = false;
  agent.replanning_ = false;
  agent.remainingDistance_ = 0;
  agent.velocity_ = glm::vec3(0);
  // Negative means not pushing through; from 0 up it counts the seconds spent doing so.
  agent.ghostTime_ = -1;
}

void NavigationWorld::RemoveFromCrowd(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0) {
    // The index belongs to the crowd the agent was placed in, so meshType_ is used; agentTypeID
    // may have changed since. If that mesh is gone there is no slot to free and only the fields
    // are reset.
    if (AgentNavMesh* mesh = MeshFor(agent.meshType_)) mesh->crowd()->removeAgent(agent.crowdIndex_);
  }
  agent.crowdIndex_ = -1;
  agent.meshType_ = -1;
  agent.settled_ = false;
}

void NavigationWorld::Place(NavMeshAgent& agent) {
  if (agent.crowdIndex_ >= 0) return;
  AgentNavMesh* mesh = MeshFor(agent.agentTypeID);
  if (!mesh) {
    // Before the first build a missing mesh is normal and stays silent. The flag keeps the retry
    // in each frame from repeating the warning.
    if (builtScene_ && !agent.warnedOffMesh_) {
      agent.warnedOffMesh_ = true;
      Log::Warning("navigation: agent '" + agent.gameObject().Path() + "' has agent type " +
                   std::to_string(agent.agentTypeID) + ", for which the scene has no navigation mesh");
    }
    return;
  }
  // The transform sits baseOffset above the mesh point; Warp and AfterMove add the offset back.
  const glm::vec3 position = agent.transform().position() - glm::vec3(0, agent.baseOffset, 0);
  const glm::vec3 at = mesh->ToDetour(position);
  // The filter has to be right already here, since addAgent uses it to look for the polygon to
  // stand on. ApplyParameters sets the rest once the agent has a slot.
  dtCrowdAgentParams params{};
  params.radius = agent.radius;
  params.height = agent.height;
  params.queryFilterType = static_cast<unsigned char>(mesh->FilterFor(agent.areaMask));
  const int index = mesh->crowd()->addAgent(&at.x, &params);
  // addAgent returns -1 when the crowd is full, but with no polygon near it still takes a slot and
  // marks it invalid. That slot is given back, or the retries would use up the crowd.
  if (index < 0 || mesh->crowd()->getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
    if (index >= 0) mesh->crowd()->removeAgent(index);
    if (!agent.warnedOffMesh_) {
      agent.warnedOffMesh_ = true;
      Log::Warning("navigation: agent '" + agent.gameObject().Path() + "' is " +
                   (index < 0 ? "one too many for the crowd" : "not close enough to the navigation mesh") +
                   " of agent type '" + mesh->agent().name + "'");
    }
    return;
  }
  agent.meshType_ = agent.agentTypeID;
  agent.crowdIndex_ = index;
  // The position as the crowd snapped it to the mesh, so that the snap alone does not make
  // AfterMove write the transform.
  agent.crowdPosition_ = Vec(mesh->crowd()->getAgent(index)->npos);
  ApplyParameters(agent, *mesh);
}

// Only checks and records the target. The next BeforeMove passes it on, so a second call before
// then replaces the first, and true does not promise that the target can be reached.
bool NavigationWorld::RequestDestination(NavMeshAgent& agent, const glm::vec3& target) {
  if (!agent.isActiveAndEnabled()) {
    Log::Warning("navigation: SetDestination on the inactive agent '" + agent.gameObject().Path() + "'");
    return false;
  }
  AgentNavMesh* mesh = MeshFor(agent.agentTypeID);
  if (!mesh && builtScene_) return false;  // the scene has no mesh for this agent type
  if (mesh) {
    dtQueryFilter filter;
    mesh->MakeFilter(agent.areaMask, filter);
    const glm::vec3 center = mesh->ToDetour(target);
    // Half extents of a box, not a radius: the search goes 4 units each way along each axis, and
    // so farther towards the box's corners.
    const float extents[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
    dtPolyRef ref = 0;
    float nearest[3];
    // The search can succeed without finding a polygon, which leaves ref at 0, so both are tested.
    if (dtStatusFailed(mesh->query()->findNearestPoly(&center.x, extents, &filter, &ref, nearest)) || !ref) {
      return false;
    }
  }
  // Without a mesh yet (a scene still being built) the request waits for it.
  agent.requested_ = target;
  agent.hasRequest_ = true;
  return true;
}

bool NavigationWorld::Warp(NavMeshAgent& agent, const glm::vec3& position) {
  AgentNavMesh* mesh = MeshFor(agent.agentTypeID);
  if (!mesh || !agent.isActiveAndEnabled()) return false;
  dtQueryFilter filter;
  mesh->MakeFilter(agent.areaMask, filter);
  const glm::vec3 center = mesh->ToDetour(position - glm::vec3(0, agent.baseOffset, 0));
  const float extents[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
  dtPolyRef ref = 0;
  float nearest[3];
  if (dtStatusFailed(mesh->query()->findNearestPoly(&center.x, extents, &filter, &ref, nearest)) || !ref) return false;
  // The old slot is given up only once a landing point is known; a warp that fails before this
  // leaves the agent as it was.
  RemoveFromCrowd(agent);
  const glm::vec3 placed = mesh->FromDetour(Vec(nearest)) + glm::vec3(0, agent.baseOffset, 0);
  agent.transform().SetPosition(placed);
  // Keeps the next BeforeMove from taking the warp for a move from outside and placing the agent
  // again.
  agent.writtenPosition_ = placed;
  agent.motion_ = NavMeshAgent::Motion::Idle;
  agent.hasRequest_ = false;
  agent.replanning_ = false;
  agent.remainingDistance_ = 0;
  agent.velocity_ = glm::vec3(0);
  Place(agent);
  return agent.crowdIndex_ >= 0;
}

void NavigationWorld::ResetPath(NavMeshAgent& agent) {
  agent.hasRequest_ = false;
  agent.replanning_ = false;
  agent.motion_ = NavMeshAgent::Motion::Idle;
  agent.remainingDistance_ = 0;
  agent.settled_ = false;
  if (AgentNavMesh* mesh = agent.crowdIndex_ >= 0 ? MeshFor(agent.meshType_) : nullptr) {
    mesh->crowd()->resetMoveTarget(agent.crowdIndex_);
    dtCrowdAgent* crowdAgent = mesh->crowd()->getEditableAgent(agent.crowdIndex_);
    // Without this the crowd would slow the agent down at its acceleration instead of stopping it
    // at once.
    dtVset(crowdAgent->vel, 0, 0, 0);
    dtVset(crowdAgent->dvel, 0, 0, 0);
    dtVset(crowdAgent->nvel, 0, 0, 0);
  }
}

void NavigationWorld::ApplyParameters(NavMeshAgent& agent, AgentNavMesh& mesh) {
  using Motion = NavMeshAgent::Motion;
  // A stopped agent keeps its path and only has its top speed set to 0, so it can walk on later.
  const bool standing = agent.stopped_ || agent.motion_ == Motion::Arrived;
  const bool pushing = agent.ghostTime_ >= 0;
  dtCrowdAgentParams params{};
  params.radius = std::max(agent.radius, 0.01f);
  params.height = std::max(agent.height, 0.01f);
  params.maxAcceleration = std::max(agent.acceleration, 0.0f);
  params.maxSpeed = standing ? 0.0f : std::max(agent.speed, 0.0f);
  // An agent that has arrived holds its place; one pushing through sees nobody.
  params.collisionQueryRange = agent.motion_ == Motion::Arrived || pushing ? 0.0f : params.radius * 6;
  // Ranges grow with the body: a radius of 0.5 gives 7.5 here and 3 for the neighbour search
  // above.
  params.pathOptimizationRange = params.radius * 15;
  params.separationWeight = 0;
  params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
  if (!standing) params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  params.obstacleAvoidanceType = 0;
  params.queryFilterType = static_cast<unsigned char>(mesh.FilterFor(agent.areaMask));
  params.userData = &agent;
  // Has to come before the update below, which overwrites the old values. Any difference wakes a
  // settled agent, so that it takes part in the next move.
  if (!SameParameters(mesh.crowd()->getAgent(agent.crowdIndex_)->params, params)) agent.settled_ = false;
  mesh.crowd()->updateAgentParameters(agent.crowdIndex_, &params);
}

void NavigationWorld::BeforeMove(NavMeshAgent& agent, AgentNavMesh& mesh, float dt) {
  using Motion = NavMeshAgent::Motion;
  dtCrowd& crowd = *mesh.crowd();
  // Someone put the object elsewhere: the agent goes with it.
  const glm::vec3 position = agent.transform().position();
  if (glm::length(position - agent.writtenPosition_) > 1e-3f) {
    // Arrived counts as having a target, so an agent carried away from its destination walks back
    // to it. A newer request takes precedence over the old destination.
    const bool hadTarget = agent.motion_ != Motion::Idle && agent.motion_ != Motion::Failed;
    RemoveFromCrowd(agent);
    agent.writtenPosition_ = position;
    Place(agent);
    if (agent.crowdIndex_ < 0) return;
    if (hadTarget && !agent.hasRequest_) {
      agent.hasRequest_ = true;
      agent.requested_ = agent.destination_;
    }
  }
  // Read only now, because Place may have given the agent another slot.
  const int index = agent.crowdIndex_;

  if (agent.hasRequest_) {
    agent.hasRequest_ = false;
    agent.settled_ = false;
    const dtQueryFilter* filter = crowd.getFilter(mesh.FilterFor(agent.areaMask));
    const glm::vec3 center = mesh.ToDetour(agent.requested_);
    const float extents[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Searched again although RequestDestination has done so, since the mesh may have been patched
    // or first built in between. On failure the old path is dropped as well.
    if (dtStatusFailed(mesh.query()->findNearestPoly(&center.x, extents, filter, &ref, nearest)) || !ref) {
      agent.motion_ = Motion::Failed;
      agent.remainingDistance_ = NavMeshAgent::kUnknownDistance;
      crowd.resetMoveTarget(index);
    } else {
      agent.destination_ = mesh.FromDetour(Vec(nearest));
      crowd.requestMoveTarget(index, ref, nearest);
      agent.motion_ = Motion::Requested;
      agent.bestDistance_ = NavMeshAgent::kUnknownDistance;
      agent.stuckTime_ = 0;
      agent.ghostTime_ = -1;
    }
  }

  // Comes after the request, which changes motion_ and ghostTime_: an agent leaving Arrived would
  // otherwise spend this step with a top speed of 0.
  ApplyParameters(agent, mesh);

  if (agent.motion_ == Motion::Approaching) {
    // The last stretch is straight: walk it at a speed that stops on the point.
    const dtCrowdAgent* crowdAgent = crowd.getAgent(index);
    const glm::vec3 target = mesh.ToDetour(agent.destination_);
    glm::vec3 toTarget = target - Vec(crowdAgent->npos);
    toTarget.y = 0;
    const float distance = glm::length(toTarget);
    float speed = agent.stopped_ ? 0.0f : std::max(agent.speed, 0.0f);
    // Braking at a constant rate a over a distance d allows the speed sqrt(2 * a * d): an
    // acceleration of 8 with 1 unit left gives 4 units per second.
    if (agent.autoBraking) {
      speed = std::min(
          speed, std::sqrt(2 * std::max(agent.acceleration, 0.1f) * std::max(distance - agent.stoppingDistance, 0.0f)));
    }
    // No faster than reaches the point in this step: 0.1 units left in a step of 0.05 s allows 2
    // units per second.
    speed = std::min(speed, distance / dt);
    const glm::vec3 velocity = distance > 1e-6f ? toTarget * (speed / distance) : glm::vec3(0);
    crowd.requestMoveVelocity(index, &velocity.x);
    agent.settled_ = false;
  }
}

void NavigationWorld::AfterMove(NavMeshAgent& agent, AgentNavMesh& mesh, float dt) {
  using Motion = NavMeshAgent::Motion;
  dtCrowd& crowd = *mesh.crowd();
  dtCrowdAgent* crowdAgent = crowd.getEditableAgent(agent.crowdIndex_);
  // The crowd does this when the mesh under the agent is gone and none is near. The next
  // AfterUpdate tries to place it again.
  if (crowdAgent->state == DT_CROWDAGENT_STATE_INVALID) {
    RemoveFromCrowd(agent);
    return;
  }
  const glm::vec3 here = Vec(crowdAgent->npos);
  const glm::vec3 target = mesh.ToDetour(agent.destination_);
  const float arrival = std::max(agent.stoppingDistance, kArrivalDistance);
  // Where the straight last stretch may begin: the braking distance, but at least two radii. Speed
  // 3.5 and acceleration 8 need 0.77 units, so a radius of 0.5 makes it 1.
  const float approach =
      std::max(2 * agent.radius, agent.speed * agent.speed / (2 * std::max(agent.acceleration, 0.1f)));
  agent.replanning_ = false;

  if (agent.motion_ == Motion::Requested) {
    // The transform is not written while the path is awaited. crowdPosition_ stays as it is too,
    // so a later call catches up with any movement.
    if (Pending(crowdAgent->targetState)) return;
    if (crowdAgent->targetState == DT_CROWDAGENT_TARGET_VALID) {
      // A destination that cannot be reached becomes the nearest reachable point.
      agent.destination_ = mesh.FromDetour(Vec(crowdAgent->corridor.getTarget()));
      // The next block runs in this same call, so the remaining distance is known at once.
      agent.motion_ = Motion::Following;
    } else {
      agent.motion_ = Motion::Failed;
      agent.remainingDistance_ = NavMeshAgent::kUnknownDistance;
    }
  }

  if (agent.motion_ == Motion::Following) {
    if (Pending(crowdAgent->targetState)) {
      // The crowd may plan a path anew, for instance after a patch of the mesh. The motion stays
      // Following and the last remaining distance stands.
      agent.replanning_ = true;
    } else if (crowdAgent->targetState != DT_CROWDAGENT_TARGET_VALID) {
      agent.motion_ = Motion::Failed;
      agent.remainingDistance_ = NavMeshAgent::kUnknownDistance;
    } else {
      const glm::vec3 goal = Vec(crowdAgent->corridor.getTarget());
      agent.destination_ = mesh.FromDetour(goal);
      // The crowd's own next corners, as found for this move, serve while the
      // path has few of them; a longer path is walked out in full.
      const float* corners = crowdAgent->cornerVerts;
      const unsigned char* flags = crowdAgent->cornerFlags;
      int count = crowdAgent->ncorners;
      float moreCorners[kMaxCorners * 3];
      unsigned char moreFlags[kMaxCorners];
      dtPolyRef polys[kMaxCorners];
      // A full list whose last corner is not the path's end has been cut short.
      if (count == DT_CROWDAGENT_MAX_CORNERS && !(flags[count - 1] & DT_STRAIGHTPATH_END)) {
        const dtQueryFilter* filter = crowd.getFilter(crowdAgent->params.queryFilterType);
        count = crowdAgent->corridor.findCorners(moreCorners, moreFlags, polys, kMaxCorners, mesh.query(), filter);
        corners = moreCorners;
        flags = moreFlags;
      }
      float remaining = 0;
      glm::vec3 from = here;
      for (int i = 0; i < count; ++i) {
        remaining += glm::length(Vec(&corners[i * 3]) - from);
        from = Vec(&corners[i * 3]);
      }
      // No corners are left once the agent stands at the end of its path.
      const bool reachesEnd = count == 0 || (flags[count - 1] & DT_STRAIGHTPATH_END);
      // The rest is taken as the crow flies, so for a very winding path the distance comes out too
      // short rather than too long.
      if (!reachesEnd) remaining += glm::length(goal - from);
      agent.remainingDistance_ = remaining;
      // At most one corner, and that the end, means that nothing has to be walked around any more.
      if (count <= 1 && reachesEnd && remaining <= approach) agent.motion_ = Motion::Approaching;
    }
  } else if (agent.motion_ == Motion::Approaching) {
    agent.remainingDistance_ = glm::length(target - here);
    // Arrival is judged on the floor plane, so a difference in height cannot prevent it.
    const float flat = Distance2D(target, here);
    if (flat <= arrival) {
      agent.motion_ = Motion::Arrived;
      agent.settled_ = false;
      crowd.resetMoveTarget(agent.crowdIndex_);
      // Stops the agent on the spot, which AtRest needs before the agent can settle.
      dtVset(crowdAgent->vel, 0, 0, 0);
      dtVset(crowdAgent->dvel, 0, 0, 0);
      dtVset(crowdAgent->nvel, 0, 0, 0);
      agent.ghostTime_ = -1;
    } else if (flat > approach * 1.5f + 0.5f) {
      // For an approach of 1 this happens beyond 2 units. The gap keeps an agent near the limit
      // from switching back and forth between the two motions.
      agent.hasRequest_ = true;  // pushed off the straight line: find the way again
      agent.requested_ = agent.destination_;
    }
  } else if (agent.motion_ == Motion::Arrived) {
    agent.remainingDistance_ = glm::length(target - here);
    // Wider than the arrival radius, so that small nudges start no new walk: with a
    // stoppingDistance of 0 it takes more than 0.15 units.
    if (Distance2D(target, here) > std::max(arrival, 0.1f) + 0.05f) {
      agent.hasRequest_ = true;
      agent.requested_ = agent.destination_;
    }
  }

  // Headway: an agent that gains nothing for a while pushes through the others.
  if ((agent.motion_ == Motion::Following || agent.motion_ == Motion::Approaching) && !agent.stopped_) {
    // Measured against the last recorded best, not the last step, so slow but steady gains add up
    // and count.
    if (agent.remainingDistance_ < agent.bestDistance_ - kHeadwayDistance) {
      agent.bestDistance_ = agent.remainingDistance_;
      agent.stuckTime_ = 0;
    } else if ((agent.stuckTime_ += dt) > kStuckTime && agent.ghostTime_ < 0) {
      agent.ghostTime_ = 0;
      agent.stuckTime_ = 0;
    }
  } else {
    // An agent that waits on purpose is not stuck, so its count starts afresh when it walks again.
    agent.stuckTime_ = 0;
    agent.bestDistance_ = agent.remainingDistance_;
  }
  if (agent.ghostTime_ >= 0 && (agent.ghostTime_ += dt) > kPushThroughTime) {
    agent.ghostTime_ = -1;
    // The agent is judged from where it is now, and has to be stuck for the full time again before
    // it pushes through once more.
    agent.bestDistance_ = agent.remainingDistance_;
  }

  agent.velocity_ = Vec(crowdAgent->vel);
  Transform& transform = agent.transform();
  if (agent.updatePosition && glm::length(here - agent.crowdPosition_) > 1e-5f) {
    const glm::vec3 placed = mesh.FromDetour(here) + glm::vec3(0, agent.baseOffset, 0);
    transform.SetPosition(placed);
    // Marks the move as our own for the check in BeforeMove.
    agent.writtenPosition_ = placed;
  }
  agent.crowdPosition_ = here;
  const float flatSpeed = std::hypot(agent.velocity_.x, agent.velocity_.z);
  // At a crawl the direction of the velocity is too unsteady to face along.
  if (agent.updateRotation && flatSpeed > 0.1f) {
    const float heading = glm::degrees(std::atan2(agent.velocity_.x, agent.velocity_.z));
    const float current = transform.eulerAngles().y;
    // Turns the short way round: from -170 to 170 the difference of 340 becomes -20. With an
    // angularSpeed of 120, a step of 0.05 s covers at most 6 degrees of it.
    const float turn = WrapDegrees(heading - current);
    const float step = std::max(agent.angularSpeed, 0.0f) * dt;
    transform.SetEulerAngles({0, current + std::clamp(turn, -step, step), 0});
  }
}

void NavigationWorld::Move(AgentNavMesh& mesh, int type, float dt) {
  dtCrowd& crowd = *mesh.crowd();
  // A settled agent sits the move out: the crowd passes over agents in another state
  // (it takes them for agents on an off-mesh link, of which our meshes have none), but
  // still sees them as neighbours. Only the time since its last path goes on, as it
  // would have.
  resting_.clear();
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0 || agent->meshType_ != type) continue;
    dtCrowdAgent* crowdAgent = crowd.getEditableAgent(agent->crowdIndex_);
    if (agent->settled_ && AtRest(*crowdAgent)) {
      crowdAgent->state = DT_CROWDAGENT_STATE_OFFMESH;
      crowdAgent->targetReplanTime += dt;
      resting_.push_back(crowdAgent);
      continue;
    }
    // Position and polygon are noted before the update, for the comparison after it.
    agent->settled_ = false;
    agent->restPosition_ = Vec(crowdAgent->npos);
    agent->restPolygon_ = crowdAgent->corridor.getFirstPoly();
  }
  crowd.update(dt, nullptr);
  // Has to follow the update directly: AtRest and the crowd's later moves expect the walking
  // state.
  for (dtCrowdAgent* crowdAgent : resting_) crowdAgent->state = DT_CROWDAGENT_STATE_WALKING;
  for (NavMeshAgent* agent : agents_) {
    if (agent->crowdIndex_ < 0 || agent->meshType_ != type || agent->settled_) continue;
    const dtCrowdAgent* crowdAgent = crowd.getAgent(agent->crowdIndex_);
    // An agent settles only after a full update that left it exactly where it was. Those that sat
    // out are still settled and are skipped above.
    agent->settled_ = AtRest(*crowdAgent) && Vec(crowdAgent->npos) == agent->restPosition_ &&
                      crowdAgent->corridor.getFirstPoly() == agent->restPolygon_;
  }
}

void NavigationWorld::AfterUpdate(Engine& engine) {
  // Obstacles are seen as of the last physics step or query.
  ApplyChanges(tilesPerFrame);
  const float dt = static_cast<float>(engine.time().deltaTime());
  // In paused time the mesh is still patched but nobody moves; BeforeMove divides by the step, so
  // it must not be 0.
  if (!(dt > 0)) return;
  // A frame of 0.12 s becomes 3 steps of 0.04 s.
  const int steps = std::max(1, static_cast<int>(std::ceil(dt / kLongestSubstep)));
  const float step = dt / static_cast<float>(steps);

  for (NavMeshAgent* agent : agents_) {
    // The agent type was changed while walking: the agent leaves the old crowd and joins the one
    // of its new type.
    if (agent->crowdIndex_ >= 0 && agent->meshType_ != agent->agentTypeID) RemoveFromCrowd(*agent);
    if (agent->crowdIndex_ < 0) Place(*agent);
  }
  for (size_t type = 0; type < meshes_.size(); ++type) {
    AgentNavMesh* mesh = meshes_[type].get();
    if (!mesh) continue;
    for (int i = 0; i < steps; ++i) {
      bool any = false;
      for (NavMeshAgent* agent : agents_) {
        if (agent->crowdIndex_ < 0 || agent->meshType_ != static_cast<int>(type)) continue;
        // This runs for all agents of the mesh before Move, because a single crowd update moves
        // them together.
        BeforeMove(*agent, *mesh, step);
        any = true;
      }
      if (!any) break;
      Move(*mesh, static_cast<int>(type), step);
      for (NavMeshAgent* agent : agents_) {
        // Tested again because BeforeMove can leave an agent without a slot, which AfterMove
        // needs.
        if (agent->crowdIndex_ < 0 || agent->meshType_ != static_cast<int>(type)) continue;
        AfterMove(*agent, *mesh, step);
      }
    }
  }
}

}  // namespace engine

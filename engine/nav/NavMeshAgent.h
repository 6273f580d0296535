#pragma once

#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

class NavigationWorld;

// Walks its object over the navigation mesh of its agent type: after
// SetDestination it finds a path (pathPending until then), moves its transform
// along it at `speed` in game time, turns towards where it is heading at
// `angularSpeed`, keeps clear of other agents and stops at the destination.
// It has arrived when no path is pending and remainingDistance is below 0.1.
//
// The agent moves once per frame, after every component's Update. Setting the
// object's position directly puts the agent there (on the nearest mesh point)
// without moving the object. An agent that makes no headway for a second stops
// giving way to others until it gets through, so queues never lock up.
class NavMeshAgent : public Component {
 public:
  static constexpr float kUnknownDistance = std::numeric_limits<float>::infinity();

  int agentTypeID = 0;
  float baseOffset = 0;
  float speed = 3.5f;
  float angularSpeed = 120;  // degrees per second
  float acceleration = 8;
  float stoppingDistance = 0;
  bool autoBraking = true;
  float radius = 0.5f;
  float height = 2;
  int areaMask = -1;
  bool updatePosition = true;
  bool updateRotation = true;

  // Asks for a path to the nearest mesh point of `target`; false when the agent
  // is not active or no mesh point is near the target.
  bool SetDestination(const glm::vec3& target);
  // The mesh point the agent is heading for.
  const glm::vec3& destination() const { return destination_; }
  // The length of the rest of the path: 0 before any path, kUnknownDistance
  // when no path could be found; while a path is pending it keeps its last value.
  float remainingDistance() const { return remainingDistance_; }
  bool pathPending() const;
  bool hasPath() const;
  bool isStopped() const { return stopped_; }
  // Stops (slowing down at `acceleration`) or resumes on the same path.
  void SetIsStopped(bool stopped) { stopped_ = stopped; }
  // On a mesh and able to move.
  bool isOnNavMesh() const { return crowdIndex_ >= 0; }
  const glm::vec3& velocity() const { return velocity_; }
  // Puts the agent and its object on the nearest mesh point of `position` and
  // forgets the path; false when there is none near.
  bool Warp(const glm::vec3& position);
  // Forgets the path; the agent stands still.
  void ResetPath();

  static void RegisterFields(FieldTable<NavMeshAgent>& t);
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  enum class Motion { Idle, Requested, Following, Approaching, Arrived, Failed };

  Motion motion_ = Motion::Idle;
  bool stopped_ = false;
  bool hasRequest_ = false;
  glm::vec3 requested_{0, 0, 0};
  glm::vec3 destination_{0, 0, 0};
  float remainingDistance_ = 0;
  bool replanning_ = false;  // the crowd is finding a new path on its own
  glm::vec3 velocity_{0, 0, 0};
  int meshType_ = -1;  // the agent type whose crowd holds the agent
  int crowdIndex_ = -1;
  glm::vec3 writtenPosition_{0, 0, 0};  // where the agent last put its transform
  glm::vec3 crowdPosition_{0, 0, 0};    // the crowd's position when it did
  float bestDistance_ = kUnknownDistance;
  float stuckTime_ = 0;
  float ghostTime_ = -1;  // >= 0 while it pushes through others
  bool warnedOffMesh_ = false;
  // The crowd's last move left this agent exactly where it was: standing, with no
  // path, no velocity and nobody to collide with, the next move leaves it there too.
  bool settled_ = false;
  glm::vec3 restPosition_{0, 0, 0};  // the crowd's position before its last move
  unsigned restPolygon_ = 0;         // and the polygon it stood on
};

}  // namespace engine

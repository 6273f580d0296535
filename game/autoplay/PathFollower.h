#pragma once

#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace engine {
class Engine;
}

namespace pizzeria {

// A walk planned on the navigation mesh, followed corner by corner. Without a
// mesh the walk is a straight line. Past the last corner (the mesh point nearest
// the target) it heads straight for the target, which may lie in a zone over an
// obstacle's edge.
class PathFollower {
 public:
  // A corner counts as reached this close.
  static constexpr float kCornerReach = 0.12f;
  // How far round a kept-out area the walk goes (the character's radius and some room).
  static constexpr float kKeepOutMargin = 0.5f;

  explicit PathFollower(engine::Engine& engine) : engine_(engine) {}

  // Areas the walks of the next plans go round where the mesh lets them (the pads
  // the bot does not mean to pay into: a pad takes coins from whoever stands on it).
  // An area holding the start or the target is walked through.
  void SetKeepOut(std::vector<engine::FloorBounds> areas) { keepOut_ = std::move(areas); }

  void Plan(const glm::vec3& from, const glm::vec3& target);
  // The unit floor direction (x, z) to walk in from `position`; zero once there.
  glm::vec2 Direction(const glm::vec3& position, float arrival);
  // How far the walk still goes from `position` on the floor: to the next corner, along
  // the rest, and on to the target. A walk round an obstacle gains on this while the
  // straight distance to the target grows.
  float RemainingLength(const glm::vec3& position) const;

  const std::vector<glm::vec3>& corners() const { return corners_; }
  const glm::vec3& target() const { return target_; }
  bool planned() const { return planned_; }
  // The mesh joins the start to the target.
  bool complete() const { return complete_; }

 private:
  void GoRoundKeptOutAreas(const glm::vec3& from);
  bool OnMesh(const glm::vec3& point) const;

  engine::Engine& engine_;
  std::vector<engine::FloorBounds> keepOut_;
  std::vector<glm::vec3> corners_;
  size_t next_ = 0;
  glm::vec3 target_{0, 0, 0};
  bool planned_ = false;
  bool complete_ = false;
};

}  // namespace pizzeria

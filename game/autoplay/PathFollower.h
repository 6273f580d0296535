#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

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

  explicit PathFollower(engine::Engine& engine) : engine_(engine) {}

  void Plan(const glm::vec3& from, const glm::vec3& target);
  // The unit floor direction (x, z) to walk in from `position`; zero once there.
  glm::vec2 Direction(const glm::vec3& position, float arrival);

  const std::vector<glm::vec3>& corners() const { return corners_; }
  const glm::vec3& target() const { return target_; }
  bool planned() const { return planned_; }
  // The mesh joins the start to the target.
  bool complete() const { return complete_; }

 private:
  engine::Engine& engine_;
  std::vector<glm::vec3> corners_;
  size_t next_ = 0;
  glm::vec3 target_{0, 0, 0};
  bool planned_ = false;
  bool complete_ = false;
};

}  // namespace pizzeria

#pragma once

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"
#include "game/autoplay/AutoplayGoalKind.h"

namespace pizzeria {

// One chosen goal: where to walk and what the place is in the shop view.
struct AutoplayGoal {
  AutoplayGoalKind kind = AutoplayGoalKind::Idle;
  glm::vec3 target{0, 0, 0};
  engine::FloorBounds bounds;  // the trigger area to stand in
  int index = -1;              // into the view's list of that kind (zones, piles, pads, desks)
  int padLevel = 0;            // PayPad: the pad's level when the visit began
  bool guided = false;         // chosen because the guidance asks for it
};

}  // namespace pizzeria

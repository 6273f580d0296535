#pragma once

#include <glm/vec3.hpp>

#include "game/vocabulary/ObjectType.h"
#include "game/vocabulary/TutorialCheckTarget.h"

namespace pizzeria {

// The guided step that waits for its report, as the level manager shows it.
struct ViewedGuidance {
  bool active = false;
  glm::vec3 target{0, 0, 0};  // under the guidance arrow
  ObjectType kind = ObjectType::Pizza;
  bool isSetStep = false;  // put down (or collect money) rather than take (or sell)
  TutorialCheckTarget reporter = TutorialCheckTarget::Character;
};

}  // namespace pizzeria

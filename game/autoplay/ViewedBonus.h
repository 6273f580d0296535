#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace pizzeria {

// A bonus pickup as the bot sees it.
struct ViewedBonus {
  std::string name;        // the pickup's object, for the report
  std::string kind;        // what it grants: "speed", "jetpack" or "capacity"
  bool available = false;  // shown and can be taken
  bool free = false;       // its next use costs no advertisement
  bool effectRunning = false;
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
};

}  // namespace pizzeria

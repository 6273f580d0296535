#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"

namespace pizzeria {

// An upgrade pad on sale as the bot sees it.
struct ViewedPad {
  std::string alias;
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
  int level = 0;              // levels bought
  int remainingPrice = 0;     // coins still owed for the level on sale
  bool onSale = true;         // false for a pad not unlocked yet or sold out (its object is inactive)
  bool usable = true;         // false while the guidance locks every other pad
  bool guided = false;        // the guidance points at it and its station is not open yet
  bool addsCapacity = false;  // the level on sale opens a station or hires staff (more selling, not faster)
};

}  // namespace pizzeria

#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/physics/FloorBounds.h"
#include "game/vocabulary/UpgradeModalOptions.h"

namespace pizzeria {

// An open upgrade room as the bot sees it: where its carpet is, whether its modal is
// up, and each feature's level, the price of its next level and where its coin
// button is on the screen while the modal shows it.
struct ViewedRoom {
  struct Feature {
    std::string name;
    int level = 0;
    int price = 0;        // coins for the next level (none at the top level)
    bool onSale = false;  // below the top level
    bool buttonShown = false;
    glm::vec2 button{0, 0};  // the coin button's middle, in screen pixels from the bottom left
  };

  UpgradeModalOptions group = UpgradeModalOptions::Player;
  glm::vec3 center{0, 0, 0};
  engine::FloorBounds bounds;
  bool modalOpen = false;
  std::vector<Feature> features;
};

}  // namespace pizzeria

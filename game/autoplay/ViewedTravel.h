#pragma once

#include <string>

#include <glm/vec2.hpp>

namespace pizzeria {

// The way to the next shop as the screen shows it, in screen pixels: the map
// button, the map's item of the shop to go to and the information modal's enter
// button. `target` is the next shop when it is open and its scene ships.
struct ViewedTravel {
  std::string target;
  bool mapButtonShown = false;
  glm::vec2 mapButton{0, 0};
  bool mapOpen = false;
  bool itemShown = false;
  glm::vec2 itemButton{0, 0};
  bool infoOpen = false;
  bool enterShown = false;
  glm::vec2 enterButton{0, 0};
};

}  // namespace pizzeria

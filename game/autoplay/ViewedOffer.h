#pragma once

#include <glm/vec2.hpp>

namespace pizzeria {

// The reward offer on screen, if any: where its accept button is, in screen pixels.
struct ViewedOffer {
  bool shown = false;
  bool free = false;  // the accept button claims without an advertisement
  glm::vec2 acceptButton{0, 0};
};

}  // namespace pizzeria

#pragma once

#include <glm/vec2.hpp>

namespace pizzeria {

// The reward offer (or the rating prompt) on screen, if any: where its accept and
// refusal buttons are, in screen pixels.
struct ViewedOffer {
  bool shown = false;
  bool free = false;  // the accept button claims without an advertisement
  glm::vec2 acceptButton{0, 0};
  bool refuseShown = false;  // the refusal button comes a few seconds after the offer
  glm::vec2 refuseButton{0, 0};
};

}  // namespace pizzeria

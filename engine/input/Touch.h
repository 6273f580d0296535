#pragma once

#include <glm/vec2.hpp>

#include "engine/input/TouchPhase.h"

namespace engine {

// One finger on the screen this frame. Positions are screen pixels from the
// bottom-left corner; deltaPosition is how far it moved since the last frame.
struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Canceled;
  glm::vec2 position{0, 0};
  glm::vec2 deltaPosition{0, 0};
};

}  // namespace engine

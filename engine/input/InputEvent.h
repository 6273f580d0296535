#pragma once

#include <glm/vec2.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

// One thing that happened on a device between two frames, as the platform
// backend or an input script reports it. Positions are screen pixels from the
// bottom-left corner.
struct InputEvent {
  enum class Type { TouchDown, TouchMove, TouchUp, TouchCancel, KeyDown, KeyUp };

  Type type = Type::TouchDown;
  int finger = 0;
  glm::vec2 position{0, 0};
  KeyCode key = KeyCode::None;

  static InputEvent Touch(Type type, int finger, glm::vec2 position) { return {type, finger, position, KeyCode::None}; }
  static InputEvent Key(Type type, KeyCode key) { return {type, 0, {0, 0}, key}; }
};

}  // namespace engine

#pragma once

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_scancode.h>

#include "engine/input/KeyCode.h"

namespace engine {

// Which of the game's keys a physical key or a gamepad button is. Keys go by
// their place on the keyboard, so that W, A, S, D steer on every layout.
class SdlKeyMap {
 public:
  static KeyCode FromScancode(SDL_Scancode scancode);
  // The d-pad acts as the arrow keys, A as Return, B and Back as Escape (the
  // phone's back button); other buttons are not used.
  static KeyCode FromControllerButton(SDL_GameControllerButton button);
};

}  // namespace engine

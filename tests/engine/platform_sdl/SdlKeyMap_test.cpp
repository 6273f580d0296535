/*
 * Checks the two lookup functions that turn SDL keyboard scancodes and gamepad buttons into the
 * engine's key codes. Both are static and keep no state between calls, so plain tables of pairs
 * are enough and no SDL start-up is needed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/platform/SdlKeyMap.h"

using engine::KeyCode;
using engine::SdlKeyMap;

TEST(SdlKeyMap, NamesKeysByTheirPlaceOnTheKeyboard) {
  struct Case {
    SDL_Scancode scancode;
    KeyCode expected;
  };
  // Several scancodes may share one key code, as Escape and the AC_BACK key do. Keys without a
  // counterpart, such as F13, must give None and not a neighbouring code.
  const Case cases[] = {
      {SDL_SCANCODE_A, KeyCode::A},
      {SDL_SCANCODE_W, KeyCode::W},
      {SDL_SCANCODE_Z, KeyCode::Z},
      {SDL_SCANCODE_1, KeyCode::Alpha1},
      {SDL_SCANCODE_9, KeyCode::Alpha9},
      {SDL_SCANCODE_0, KeyCode::Alpha0},
      {SDL_SCANCODE_F1, KeyCode::F1},
      {SDL_SCANCODE_F11, KeyCode::F11},
      {SDL_SCANCODE_F12, KeyCode::F12},
      {SDL_SCANCODE_UP, KeyCode::UpArrow},
      {SDL_SCANCODE_LEFT, KeyCode::LeftArrow},
      {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
      {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
      {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
      {SDL_SCANCODE_RALT, KeyCode::RightAlt},
      {SDL_SCANCODE_F13, KeyCode::None},
      {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
  };
  for (const Case& c : cases) {
    // Adds SDL's name of the key to a failure, which would otherwise show only the numbers.
    SCOPED_TRACE(SDL_GetScancodeName(c.scancode));
    EXPECT_EQ(SdlKeyMap::FromScancode(c.scancode), c.expected);
  }
}

TEST(SdlKeyMap, GamepadButtonsActAsArrowsReturnAndBack) {
  struct Case {
    SDL_GameControllerButton button;
    KeyCode expected;
  };
  // B and BACK both give Escape, so either one goes back; X has no meaning here and gives None.
  const Case cases[] = {
      {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::UpArrow}, {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::RightArrow},
      {SDL_CONTROLLER_BUTTON_A, KeyCode::Return},        {SDL_CONTROLLER_BUTTON_B, KeyCode::Escape},
      {SDL_CONTROLLER_BUTTON_BACK, KeyCode::Escape},     {SDL_CONTROLLER_BUTTON_X, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(SdlKeyMap::FromControllerButton(c.button), c.expected);
}

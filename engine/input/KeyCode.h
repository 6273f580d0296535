#pragma once

#include <optional>
#include <string_view>

namespace engine {

// The keys the game and its tools read. The phone's back button arrives as
// Escape; a gamepad's back or B button may be mapped to it as well.
enum class KeyCode : int {
  None = 0,
  // clang-format off
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Escape, Return, Space, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  // clang-format on
  Count
};

// "A", "Alpha7", "F12", "UpArrow", "Escape", ... (as in input scripts).
std::string_view KeyCodeName(KeyCode key);
// The key of a name, letter case ignored; nullopt for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine

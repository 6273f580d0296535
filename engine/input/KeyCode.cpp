/*
 * Converts between key codes and their names through one table indexed by the enum's value. The
 * table is built on first use and then shared by both directions: a code is a direct lookup, a
 * name a linear search.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

constexpr int kCount = static_cast<int>(KeyCode::Count);

// Being static, the strings live on after the call, so the views that KeyCodeName returns stay
// valid.
const std::array<std::string, kCount>& Names() {
  static const std::array<std::string, kCount> names = [] {
    std::array<std::string, kCount> n;
    n[0] = "None";
    for (int i = 0; i < 26; ++i) n[static_cast<int>(KeyCode::A) + i] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) n[static_cast<int>(KeyCode::Alpha0) + i] = "Alpha" + std::to_string(i);
    for (int i = 0; i < 12; ++i) n[static_cast<int>(KeyCode::F1) + i] = "F" + std::to_string(i + 1);
    const char* rest[] = {"UpArrow",     "DownArrow",    "LeftArrow", "RightArrow", "Escape",    "Return",
                          "Space",       "Tab",          "Backspace", "Delete",     "LeftShift", "RightShift",
                          "LeftControl", "RightControl", "LeftAlt",   "RightAlt"};
    // From here names are placed by position alone, so this list must keep the enum's order from
    // UpArrow up to Count.
    int at = static_cast<int>(KeyCode::UpArrow);
    for (const char* name : rest) n[at++] = name;
    return n;
  }();
  return names;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const int index = static_cast<int>(key);
  return index >= 0 && index < kCount ? std::string_view(Names()[index]) : std::string_view("None");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  // Starting at 1 skips None, so the text "None" gives nullopt like an unknown name.
  for (int i = 1; i < kCount; ++i) {
    if (EqualIgnoringCase(Names()[i], name)) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine

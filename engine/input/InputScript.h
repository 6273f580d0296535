#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/input/InputEvent.h"

namespace engine {

// A recorded or hand-written run of touches and keys at game times, for
// reproducible runs (`--input FILE`). The format is described in
// docs/input-script.md: one event per line, "TIME COMMAND ARGUMENTS".
class InputScript {
 public:
  struct Entry {
    double time = 0;
    InputEvent event;
    int line = 0;
  };

  // Reads a script file. On failure returns nullopt and sets `error` to a message
  // that names the file and the line.
  static std::optional<InputScript> Load(const std::string& path, std::string& error);
  // Reads script text; `source` names it in messages.
  static std::optional<InputScript> Parse(std::string_view text, std::string_view source, std::string& error);

  // In time order (the file's times never go back).
  const std::vector<Entry>& entries() const { return entries_; }
  // The screen size the coordinates were written for, if the script says so.
  const std::optional<glm::vec2>& screen() const { return screen_; }
  // "clock real": the times count real seconds since start-up, so that events still
  // play while the game is paused (a full-screen advertisement, a loading overlay).
  bool realClock() const { return realClock_; }

 private:
  std::vector<Entry> entries_;
  std::optional<glm::vec2> screen_;
  bool realClock_ = false;
};

}  // namespace engine

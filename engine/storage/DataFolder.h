#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The folder of the game's persistent data (save file, preferences, event logs).
class DataFolder {
 public:
  // Makes the folder ready: `chosen` when given (the command line's --data-dir),
  // otherwise the per-user folder of the game. Created when missing; on success it
  // becomes current(). Empty, with `error` set, when it cannot be made.
  static std::filesystem::path Prepare(const std::string& chosen, std::string* error = nullptr);
  // The per-user folder of the game (SDL's preference path for "Pizzeria"); empty
  // when the platform has none.
  static std::filesystem::path DefaultPath();

  // The folder of this run; empty until Prepare succeeded or SetCurrent was called.
  static const std::filesystem::path& current();
  static void SetCurrent(std::filesystem::path folder);
};

}  // namespace engine

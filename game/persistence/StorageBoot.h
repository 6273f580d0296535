#pragma once

#include <string>

namespace pizzeria {

// The start-up step of the game's stored state, run before anything reads it:
// prepares the data folder, runs the save file's boot step and opens the
// preference database.
class StorageBoot {
 public:
  static constexpr const char* preferencesFileName = "preferences.sqlite3";

  // chosenDataDir: the command line's folder, or empty for the per-user folder.
  // False (with the reason logged) when there is no usable data folder.
  static bool Run(const std::string& chosenDataDir);
};

}  // namespace pizzeria

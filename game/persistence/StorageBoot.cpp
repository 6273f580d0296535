/*
 * Works in order: data folder, save file boot, then preference store. Only a missing folder makes
 * the step fail.
 */
#include "game/persistence/StorageBoot.h"

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/persistence/SqlitePreferenceStore.h"

namespace pizzeria {

bool StorageBoot::Run(const std::string& chosenDataDir) {
  std::string error;
  const auto folder = engine::DataFolder::Prepare(chosenDataDir, &error);
  if (folder.empty()) {
    engine::Log::Error(error);
    return false;
  }
  DatabaseController::DatabaseFileController(Environments::LOCAL);

  // Open gives null when the database cannot be opened; UseStore is then skipped and Run still
  // returns true.
  if (auto store = SqlitePreferenceStore::Open(folder / preferencesFileName)) {
    PlayerPrefsManager::UseStore(std::move(store));
  } else {
    engine::Log::Error("Counters and achievement flags are kept in memory only for this run");
  }
  return true;
}

}  // namespace pizzeria

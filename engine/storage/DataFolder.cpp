/*
 * Chooses and creates the folder for persistent data and remembers it for the run. The path lives
 * in one static that current and SetCurrent share. Prepare sets it only once the folder is known
 * to exist, so a failed call leaves the earlier value in place.
 */
#include "engine/storage/DataFolder.h"

#include <SDL.h>

namespace engine {
namespace {
std::filesystem::path& CurrentFolder() {
  static std::filesystem::path folder;
  return folder;
}
}  // namespace

std::filesystem::path DataFolder::DefaultPath() {
  char* path = SDL_GetPrefPath("", "Pizzeria");
  if (!path) return {};
  std::filesystem::path folder(path);
  // SDL allocates this string and the caller must free it, here after the path has been copied.
  SDL_free(path);
  return folder;
}

std::filesystem::path DataFolder::Prepare(const std::string& chosen, std::string* error) {
  std::filesystem::path folder = chosen.empty() ? DefaultPath() : std::filesystem::path(chosen);
  if (folder.empty()) {
    if (error)
      *error = std::string("there is no per-user data folder (") + SDL_GetError() + "); give one with --data-dir";
    return {};
  }
  std::error_code failure;
  std::filesystem::create_directories(folder, failure);
  // The return value of create_directories is no use here: it is false for a folder that already
  // exists.
  if (failure || !std::filesystem::is_directory(folder, failure)) {
    if (error) *error = "cannot make the data folder " + folder.string() + ": " + failure.message();
    return {};
  }
  SetCurrent(folder);
  return folder;
}

const std::filesystem::path& DataFolder::current() { return CurrentFolder(); }

void DataFolder::SetCurrent(std::filesystem::path folder) { CurrentFolder() = std::move(folder); }

}  // namespace engine

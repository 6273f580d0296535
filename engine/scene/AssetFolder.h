#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

// The folder of the game's assets. Files are named by paths relative to it
// ("scenes/level-1.json"); names that come from files or the command line can
// never reach outside it.
class AssetFolder {
 public:
  AssetFolder() = default;
  explicit AssetFolder(std::filesystem::path root) : root_(std::move(root)) {}

  const std::filesystem::path& root() const { return root_; }

  // The file a relative path names, or nothing when the path is empty, absolute or
  // climbs out of the folder with "..".
  std::optional<std::filesystem::path> File(std::string_view relative) const;

  // Relative, non-empty, and free of "..", "." and empty parts.
  static bool IsSafeRelative(std::string_view relative);

 private:
  std::filesystem::path root_;
};

}  // namespace engine

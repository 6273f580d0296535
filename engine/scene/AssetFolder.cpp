/*
 * Turns relative asset names into paths under the root after a check of the text alone; the disk
 * is not consulted, so the result may name no existing file.
 */
#include "engine/scene/AssetFolder.h"

namespace engine {

bool AssetFolder::IsSafeRelative(std::string_view relative) {
  if (relative.empty() || relative.front() == '/' || relative.find('\\') != std::string_view::npos ||
      relative.find('\0') != std::string_view::npos) {
    return false;
  }
  size_t start = 0;
  // The equal case catches a trailing slash: "maps/" leaves start at 5, its size, and the empty
  // last part is refused.
  while (start <= relative.size()) {
    const size_t slash = relative.find('/', start);
    const std::string_view part = relative.substr(start, slash == std::string_view::npos ? slash : slash - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return true;
}

std::optional<std::filesystem::path> AssetFolder::File(std::string_view relative) const {
  if (!IsSafeRelative(relative)) return std::nullopt;
  return root_ / std::filesystem::path(relative);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/scene/AssetFolder.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/scene/ResourceRequest.h"

namespace engine {

// Files of the assets folder by path: text, JSON, raw bytes (pictures, fonts, sounds).
// A path may leave out the extension, as the game's code does
// ("Localization/LanguagePackages/en" is the file "en.json" of that folder).
class Resources : public EngineSystem {
 public:
  explicit Resources(Engine& engine);

  void SetRoot(std::filesystem::path root) { folder_ = AssetFolder(std::move(root)); }
  const AssetFolder& folder() const { return folder_; }

  // The file a resource path names: the path itself, or else the first file (in name
  // order) of its folder whose name without extension is the path's last part.
  // Nothing for a missing file or a path that would leave the assets folder.
  std::optional<std::filesystem::path> Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Find(path).has_value(); }

  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;
  // Nothing, with `error` naming the file and the place, when missing or not JSON.
  std::optional<Json> LoadJson(std::string_view path, std::string* error = nullptr) const;

  // Reads at the next system turn of the frame loop.
  std::shared_ptr<ResourceRequest> LoadAsync(std::string path);

  void AfterUpdate(Engine& engine) override;

  // "assets" beside the executable when that folder exists, else the installed
  // "<prefix>/share/<application>/assets" beside "<prefix>/bin" when that exists
  // (an empty name skips it), otherwise `fallback`.
  static std::filesystem::path DefaultRoot(const std::filesystem::path& fallback, std::string_view application = {});

 private:
  AssetFolder folder_;
  std::vector<std::shared_ptr<ResourceRequest>> pending_;
};

}  // namespace engine

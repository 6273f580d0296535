#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/render/gl/GlTexture.h"

namespace engine {

// The pictures of the screen interface by their path among the game's pictures
// ("icons/pizza"). A path is looked for first among the pictures made at build
// time (the SVG icons rasterised to PNG), then as a file of the assets folder,
// extension optional (PNG or anything SDL_image reads). Colours are premultiplied
// by alpha on loading, so that shrunken pictures keep clean edges. A picture that
// cannot be found draws as a plain rectangle; the reason is logged once.
class ImageLibrary {
 public:
  // The file an assets path names, if any.
  using AssetFinder = std::function<std::optional<std::filesystem::path>(const std::string& path)>;

  ImageLibrary();
  ~ImageLibrary();

  void SetGeneratedRoot(std::filesystem::path root) { generatedRoot_ = std::move(root); }
  void SetAssetFinder(AssetFinder finder) { finder_ = std::move(finder); }

  // The texture of a picture; the white texture for an empty path or a missing picture.
  const GlTexture& Get(const std::string& path);
  // One white pixel: plain rectangles are drawn with it.
  const GlTexture& white() const { return *white_; }
  bool Has(const std::string& path);

  // The file a picture path resolves to, without loading it.
  std::optional<std::filesystem::path> Resolve(const std::string& path) const;

 private:
  std::unique_ptr<GlTexture> Load(const std::filesystem::path& file) const;

  std::filesystem::path generatedRoot_;
  AssetFinder finder_;
  std::unique_ptr<GlTexture> white_;
  std::unordered_map<std::string, std::unique_ptr<GlTexture>> textures_;  // null: missing
};

}  // namespace engine

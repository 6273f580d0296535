/*
 * Finds, decodes and caches pictures as textures, keyed by the path string exactly as asked for.
 * Get goes through Resolve and Load on the first request and answers from the map afterwards, with
 * the white texture standing in for an empty path or a failed load. The constructor already
 * creates that white texture, so a current OpenGL context is needed from then on.
 */
#include "engine/render/gl/ImageLibrary.h"

#include <vector>

#include <SDL2/SDL_image.h>

#include "engine/core/Log.h"
#include "engine/scene/AssetFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

bool IsFile(const fs::path& path) {
  // The overload with an error code reports a missing or unreadable path as false instead of
  // throwing.
  std::error_code error;
  return fs::is_regular_file(path, error);
}

}  // namespace

ImageLibrary::ImageLibrary() {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  white_ = GlTexture::FromRgba(1, 1, white);
}

ImageLibrary::~ImageLibrary() = default;

std::optional<fs::path> ImageLibrary::Resolve(const std::string& path) const {
  if (!AssetFolder::IsSafeRelative(path)) return std::nullopt;
  if (!generatedRoot_.empty()) {
    // "icons/pizza" is looked for as "icons/pizza.png"; a path that already ends in ".png" is kept
    // as it is.
    const fs::path generated = generatedRoot_ / (fs::path(path).extension() == ".png" ? path : path + ".png");
    if (IsFile(generated)) return generated;
  }
  if (finder_) return finder_(path);
  return std::nullopt;
}

std::unique_ptr<GlTexture> ImageLibrary::Load(const fs::path& file) const {
  SDL_Surface* loaded = IMG_Load(file.string().c_str());
  if (!loaded) {
    Log::Warning("the picture " + file.string() + " cannot be read: " + IMG_GetError());
    return nullptr;
  }
  // RGBA32 means the bytes lie in the order R, G, B, A on either endianness, which the loop below
  // and the upload rely on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    Log::Warning("the picture " + file.string() + " cannot be converted: " + SDL_GetError());
    return nullptr;
  }
  std::vector<std::uint8_t> pixels(static_cast<size_t>(rgba->w) * static_cast<size_t>(rgba->h) * 4);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Surface rows can be padded, so the source steps by pitch while the output is packed at four
    // bytes a pixel.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::uint8_t* out = &pixels[static_cast<size_t>(y) * static_cast<size_t>(rgba->w) * 4];
    for (int x = 0; x < rgba->w * 4; x += 4) {
      const unsigned alpha = row[x + 3];
      // Adding 127 rounds to nearest: a channel of 200 at alpha 128 gives (25600 + 127) / 255 =
      // 100.
      for (int c = 0; c < 3; ++c) out[x + c] = static_cast<std::uint8_t>((row[x + c] * alpha + 127) / 255);
      out[x + 3] = static_cast<std::uint8_t>(alpha);
    }
  }
  SDL_UnlockSurface(rgba);
  auto texture = GlTexture::FromRgba(rgba->w, rgba->h, pixels.data(), GlTexture::Options{true, false, false});
  SDL_FreeSurface(rgba);
  return texture;
}

const GlTexture& ImageLibrary::Get(const std::string& path) {
  if (path.empty()) return *white_;
  auto it = textures_.find(path);
  if (it == textures_.end()) {
    std::unique_ptr<GlTexture> texture;
    if (const auto file = Resolve(path)) {
      texture = Load(*file);
    } else {
      Log::Warning("no picture \"" + path + "\" among the game's pictures; a plain rectangle stands in");
    }
    // A failure is stored as null too, so the search and its warning aren't repeated for that
    // path.
    it = textures_.emplace(path, std::move(texture)).first;
  }
  return it->second ? *it->second : *white_;
}

bool ImageLibrary::Has(const std::string& path) {
  if (path.empty()) return false;
  // Get leaves an entry for the path whether or not it loads, so at() finds one; this also means
  // that asking can load the picture.
  Get(path);
  return textures_.at(path) != nullptr;
}

}  // namespace engine

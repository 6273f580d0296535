/*
 * Opens font faces through SDL_ttf and remembers what it learns about them. ChainFor turns a font
 * name into a list of face ids, and those ids are what Open, LineSkip and Provides take. Open
 * keeps a limited number of fonts open and closes the least recently used one to make room, while
 * line heights and glyph coverage are cached separately and outlive the open font they came from.
 */
#include "engine/render/text/FontLibrary.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Glyph coverage does not depend on the size; one small size answers for all.
constexpr int kCoverageSize = 16;

}  // namespace

FontLibrary::FontLibrary(FontCatalog catalog) : catalog_(std::move(catalog)) {
  ttfStarted_ = TTF_Init() == 0;  // SDL_ttf counts its users; the matching TTF_Quit is ours
  if (!ttfStarted_) Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
  if (catalog_.fallbacks().empty()) Log::Error("no system font was found; texts cannot be drawn");
}

// Fonts have to be closed before TTF_Quit shuts the library down.
FontLibrary::~FontLibrary() {
  for (auto& [key, open] : open_) TTF_CloseFont(open.font);
  open_.clear();
  if (ttfStarted_) TTF_Quit();
}

// An id is the face's index in faces_. Faces are only ever appended, so an id stays valid for the
// library's lifetime.
int FontLibrary::FaceId(const FontFace& face) {
  const auto key = std::make_pair(face.path, face.index);
  if (auto it = faceIds_.find(key); it != faceIds_.end()) return it->second;
  const int id = static_cast<int>(faces_.size());
  faces_.push_back(face);
  faceIds_.emplace(key, id);
  return id;
}

// Built once for each name and then reused. The name's own families come before the catalog's
// fallbacks, and a regular face already in the chain is not added again, so "NotoSans" does not
// appear twice when it is also a fallback. A bold id of -1 means the family has no bold face. An
// empty name gets the fallbacks alone, without a warning.
const FontLibrary::Chain& FontLibrary::ChainFor(const std::string& fontName) {
  if (auto it = chains_.find(fontName); it != chains_.end()) return it->second;
  Chain chain;
  const auto add = [&](const FontFamily& family) {
    const ChainEntry entry{FaceId(family.regular), family.bold.empty() ? -1 : FaceId(family.bold)};
    if (std::none_of(chain.begin(), chain.end(), [&](const ChainEntry& e) { return e.regular == entry.regular; })) {
      chain.push_back(entry);
    }
  };
  const std::vector<FontFamily> families = catalog_.Families(fontName);
  if (families.empty() && !fontName.empty()) {
    Log::Warning("no font file is known for the font \"" + fontName + "\"; its labels use the fallback fonts");
  }
  for (const FontFamily& family : families) add(family);
  for (const FontFamily& family : catalog_.fallbacks()) add(family);
  return chains_.emplace(fontName, std::move(chain)).first->second;
}

// The library keeps ownership of the returned font, and a later Open may close it once
// kOpenFontLimit is reached, so callers should not hold on to the pointer. Outline and boldness
// are state of the TTF_Font itself, which is why they belong to the key and each combination has
// its own font.
TTF_Font* FontLibrary::Open(int faceId, int pixelSize, int outline, bool embolden) {
  if (!ttfStarted_ || faceId < 0 || faceId >= static_cast<int>(faces_.size())) return nullptr;
  pixelSize = std::clamp(pixelSize, 1, 1024);
  const SizeKey key{faceId, pixelSize, std::max(outline, 0), embolden};
  if (auto it = open_.find(key); it != open_.end()) {
    // Moves the key to the front without invalidating the iterator stored in open_.
    recent_.splice(recent_.begin(), recent_, it->second.recent);
    return it->second.font;
  }
  // A face that failed once is not tried again at any size, which also keeps the error from being
  // logged repeatedly.
  if (std::find(unopenable_.begin(), unopenable_.end(), faceId) != unopenable_.end()) return nullptr;
  const FontFace& face = faces_[static_cast<size_t>(faceId)];
  TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
  if (!font) {
    Log::Error("the font " + face.path + " could not be opened: " + TTF_GetError());
    unopenable_.push_back(faceId);
    return nullptr;
  }
  // Light hinting keeps advances close to proportional, so that a line measured at
  // one size still fits when it is drawn at another.
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  if (std::get<2>(key) > 0) TTF_SetFontOutline(font, std::get<2>(key));
  if (embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  while (open_.size() >= kOpenFontLimit && !recent_.empty()) {
    // Copied, because pop_back destroys the element before the key is used to close and erase the
    // font.
    const SizeKey oldest = recent_.back();
    recent_.pop_back();
    TTF_CloseFont(open_.at(oldest).font);
    open_.erase(oldest);
  }
  // The key enters the list first, as the map entry stores an iterator to it.
  recent_.push_front(key);
  open_.emplace(key, OpenFont{font, recent_.begin()});
  return font;
}

int FontLibrary::LineSkip(int faceId, int pixelSize) {
  const auto key = std::make_pair(faceId, pixelSize);
  if (auto it = lineSkips_.find(key); it != lineSkips_.end()) return it->second;
  TTF_Font* font = Open(faceId, pixelSize);
  // Without a font the pixel size stands in for the line height, and that answer is cached as
  // well.
  const int skip = font ? TTF_FontLineSkip(font) : pixelSize;
  lineSkips_.emplace(key, skip);
  return skip;
}

bool FontLibrary::Provides(int faceId, char32_t c) {
  // Packs the face id into the upper 32 bits and the character into the lower: face 2 with 'A'
  // (0x41) gives 0x200000041. A face that cannot be opened is remembered as providing nothing.
  const std::uint64_t key = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(faceId)) << 32) | c;
  if (auto it = provides_.find(key); it != provides_.end()) return it->second;
  TTF_Font* font = Open(faceId, kCoverageSize);
  const bool provided = font && TTF_GlyphIsProvided32(font, c) != 0;
  provides_.emplace(key, provided);
  return provided;
}

}  // namespace engine

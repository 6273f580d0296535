#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/render/text/FontCatalog.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The open fonts of the text renderer, by face, pixel size and outline width, and
// the chain of faces that each font name draws with: the named family first,
// then the catalogue's fallbacks. Faces are numbered once and for all; the chain
// of a name lists face numbers.
//
// Opening a size of a face is cheap (about half a millisecond) but each open size
// holds its own copy of the face's tables and HarfBuzz data (about 250 KB), and labels
// that grow or shrink pass through a new size every few frames; so the library keeps
// the few most recently used ones open and closes the rest. Line spacings are kept
// for every size: labels ask for them every frame.
class FontLibrary {
 public:
  struct ChainEntry {
    int regular = -1;
    int bold = -1;  // -1: embolden the regular face
    int Face(bool wantBold) const { return wantBold && bold >= 0 ? bold : regular; }
  };
  using Chain = std::vector<ChainEntry>;

  explicit FontLibrary(FontCatalog catalog = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  FontCatalog& catalog() { return catalog_; }
  // False when SDL_ttf could not start or no system font was found.
  bool usable() const { return ttfStarted_ && !catalog_.fallbacks().empty(); }

  // The chain of a font name; the fallbacks alone for an unknown name.
  const Chain& ChainFor(const std::string& fontName);
  const FontFace& face(int id) const { return faces_.at(static_cast<size_t>(id)); }

  // The face at a pixel size, with an outline width in pixels and emboldened or
  // not; nullptr when it cannot be opened. Each combination is its own SDL_ttf
  // font, because changing a font's style throws its glyph cache away.
  TTF_Font* Open(int faceId, int pixelSize, int outline = 0, bool embolden = false);
  // The distance between two baselines of the face at a pixel size; the pixel size
  // when the face cannot be opened.
  int LineSkip(int faceId, int pixelSize);
  // Whether the face has a glyph for the character.
  bool Provides(int faceId, char32_t c);

  static constexpr size_t kOpenFontLimit = 16;

 private:
  int FaceId(const FontFace& face);

  FontCatalog catalog_;
  bool ttfStarted_ = false;
  std::vector<FontFace> faces_;
  std::map<std::pair<std::string, int>, int> faceIds_;
  std::unordered_map<std::string, Chain> chains_;

  using SizeKey = std::tuple<int, int, int, bool>;  // face, pixel size, outline, emboldened
  struct OpenFont {
    TTF_Font* font = nullptr;
    std::list<SizeKey>::iterator recent;
  };
  std::map<SizeKey, OpenFont> open_;
  std::list<SizeKey> recent_;  // most recently used first
  std::vector<int> unopenable_;
  std::unordered_map<std::uint64_t, bool> provides_;
  std::map<std::pair<int, int>, int> lineSkips_;  // by face and pixel size
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include <glm/mat4x4.hpp>

#include "engine/render/gl/GlTexture.h"
#include "engine/render/text/GlyphRasterizer.h"
#include "engine/render/text/GlyphRunCache.h"
#include "engine/render/text/LineShaper.h"
#include "engine/render/text/TextStyleLibrary.h"

namespace engine {

class FontLibrary;
class SpriteBatch;
class Text;
class TextMesh;

// Draws text labels of the screen interface and text standing in the world. Each
// line is shaped (direction runs, scripts, fallback fonts), drawn once into a
// glyph texture and kept in the glyph-run cache under its text, font, pixel size,
// direction and style, so that labels that do not change cost only their quads.
class TextDrawer {
 public:
  static constexpr const char* kDefaultFont = "NotoSans";

  explicit TextDrawer(std::shared_ptr<FontLibrary> fonts);
  ~TextDrawer();
  TextDrawer(const TextDrawer&) = delete;
  TextDrawer& operator=(const TextDrawer&) = delete;

  TextStyleLibrary& styles() { return styles_; }
  const GlyphRunCache& cache() const { return cache_; }
  const std::shared_ptr<FontLibrary>& fonts() const { return fonts_; }

  // A label in its screen rectangle (pixels).
  void DrawLabel(SpriteBatch& batch, const Text& label);
  // A 3D text; the batch draws in the world. `pixelsPerUnit`: how many screen
  // pixels a world unit covers, which decides the glyphs' size.
  void DrawWorldText(SpriteBatch& batch, const TextMesh& text, float pixelsPerUnit);

  // Ends a frame: lines unused for a while leave the cache when it is full.
  void EndFrame() { cache_.EndFrame(); }

 private:
  const GlyphRunCache::Entry& Line(const GlyphRunKey& key);

  std::shared_ptr<FontLibrary> fonts_;
  LineShaper shaper_;
  GlyphRasterizer rasterizer_;
  TextStyleLibrary styles_;
  std::unordered_map<GLuint, std::unique_ptr<GlTexture>> textures_;
  GlyphRunCache cache_;
};

}  // namespace engine

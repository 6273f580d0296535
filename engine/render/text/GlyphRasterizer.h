#pragma once

#include "engine/render/text/GlyphBitmap.h"
#include "engine/render/text/GlyphStyle.h"
#include "engine/render/text/ShapedLine.h"

namespace engine {

class FontLibrary;

// Draws a shaped line into a coverage image with SDL_ttf: each run with its own
// face, direction and script, the outline from the face opened with SDL_ttf's
// outline, the shadow as a shifted copy of letters and outline together.
class GlyphRasterizer {
 public:
  explicit GlyphRasterizer(FontLibrary& fonts) : fonts_(fonts) {}

  GlyphBitmap Rasterize(const ShapedLine& line, int pixelSize, const GlyphStyle& style);

 private:
  FontLibrary& fonts_;
};

}  // namespace engine

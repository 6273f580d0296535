#pragma once

namespace engine {

// How a line's glyphs are drawn into their coverage image, in pixels at the size
// they are drawn: an outline around the letters, emboldened letters, a drop
// shadow offset (x right, y down).
struct GlyphStyle {
  int outline = 0;
  bool bold = false;
  int shadowX = 0;
  int shadowY = 0;

  bool hasShadow() const { return shadowX != 0 || shadowY != 0; }
  friend bool operator==(const GlyphStyle&, const GlyphStyle&) = default;
};

}  // namespace engine

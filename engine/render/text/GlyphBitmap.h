#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// The coverage image of one drawn line, top row first. Each pixel holds four
// bytes: the letters' coverage, the outline's, the drop shadow's, and the largest
// of the three; the renderer colours them with the label's style when it draws,
// so that a change of colour never redraws the glyphs.
struct GlyphBitmap {
  int width = 0;
  int height = 0;
  // Where the line's own origin (left edge, baseline) lies in the image: the
  // image reaches past the line by the outline and the shadow.
  int originX = 0;
  int baseline = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  std::uint8_t at(int x, int y, int channel) const {
    return pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4 +
                  static_cast<size_t>(channel)];
  }
};

}  // namespace engine

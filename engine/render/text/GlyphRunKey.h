#pragma once

#include <cstddef>
#include <functional>
#include <string>

#include "engine/render/text/GlyphStyle.h"

namespace engine {

// What a drawn line depends on: its text, its font name, its pixel size, its
// paragraph direction and the glyph style. Colours are not part of it: they are
// applied when the line is drawn.
struct GlyphRunKey {
  std::string text;
  std::string font;
  int pixelSize = 0;
  bool rightToLeft = false;
  GlyphStyle style;

  friend bool operator==(const GlyphRunKey&, const GlyphRunKey&) = default;
};

struct GlyphRunKeyHash {
  size_t operator()(const GlyphRunKey& key) const {
    size_t h = std::hash<std::string>()(key.text);
    const auto mix = [&h](size_t v) { h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2); };
    mix(std::hash<std::string>()(key.font));
    mix(static_cast<size_t>(key.pixelSize));
    mix(static_cast<size_t>(key.rightToLeft));
    mix(static_cast<size_t>(key.style.outline));
    mix(static_cast<size_t>(key.style.bold));
    mix(static_cast<size_t>(key.style.shadowX) * 31 + static_cast<size_t>(key.style.shadowY));
    return h;
  }
};

}  // namespace engine

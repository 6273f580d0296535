#pragma once

#include <string>
#include <string_view>

#include "engine/render/text/ShapedLine.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontLibrary;
struct ShapedRun;

// Lays out one line of a label with SDL_ttf and HarfBuzz: the line is split into
// direction, script and font runs (RunSplitter), each run is measured with its
// own direction and script, and the runs are placed side by side in visual order.
// SDL_ttf alone would shape the whole line as one left-to-right run in one font.
class LineShaper {
 public:
  explicit LineShaper(FontLibrary& fonts) : fonts_(fonts) {}

  ShapedLine Shape(std::string_view line, const std::string& fontName, int pixelSize, bool rightToLeft,
                   bool bold = false);
  // The distance between two lines' baselines for the font name at a size.
  int LineSkip(const std::string& fontName, int pixelSize);

  // Prepares an open font to shape a run: direction and script.
  static void Prepare(TTF_Font* font, const ShapedRun& run);

  FontLibrary& fonts() { return fonts_; }

 private:
  FontLibrary& fonts_;
};

}  // namespace engine

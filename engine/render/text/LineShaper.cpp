/*
 * Turns a line of UTF-8 text into measured runs placed from left to right. Shape decodes the text,
 * lets RunSplitter cut it by direction, script and font, then opens and prepares each run's face
 * before measuring it, because direction and script affect the shaping. An empty line has no runs
 * but still gets the height of the label's own font.
 */
#include "engine/render/text/LineShaper.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>

#include "engine/core/Utf8.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/RunSplitter.h"
#include "engine/render/text/UnicodeScript.h"

namespace engine {

void LineShaper::Prepare(TTF_Font* font, const ShapedRun& run) {
  TTF_SetFontDirection(font, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(font, run.script);
}

ShapedLine LineShaper::Shape(std::string_view line, const std::string& fontName, int pixelSize, bool rightToLeft,
                             bool bold) {
  ShapedLine shaped;
  const FontLibrary::Chain& chain = fonts_.ChainFor(fontName);
  if (chain.empty()) return shaped;
  const std::u32string text = Utf8::Decode(line);
  // Only the regular face is asked, so a bold line is cut into the same runs as a plain one.
  const auto provides = [&](int font, char32_t c) {
    return fonts_.Provides(chain[static_cast<size_t>(font)].regular, c);
  };
  const auto runs = RunSplitter::Split(text, rightToLeft, static_cast<int>(chain.size()), provides);

  // A line is at least as tall as its label's own font, so that the lines of a
  // label sit evenly whichever fallback fonts they need.
  if (TTF_Font* primary = fonts_.Open(chain.front().regular, pixelSize)) {
    shaped.ascent = TTF_FontAscent(primary);
    // SDL_ttf reports the descent as a negative number: -7 is stored as 7.
    shaped.descent = -TTF_FontDescent(primary);
  }
  int x = 0;
  for (const TextRun& run : runs) {
    const FontLibrary::ChainEntry& entry = chain[static_cast<size_t>(run.font)];
    ShapedRun out;
    out.utf8 = Utf8::Encode(run.text);
    out.face = entry.Face(bold);
    out.embolden = bold && entry.bold < 0;
    out.rightToLeft = run.rightToLeft();
    out.script = UnicodeScript::Tag(run.script);
    TTF_Font* font = fonts_.Open(out.face, pixelSize, 0, out.embolden);
    // A run whose font cannot be opened or measured is left out and takes no width, so the next
    // run closes the gap.
    if (!font) continue;
    Prepare(font, out);
    int width = 0, height = 0;
    if (TTF_SizeUTF8(font, out.utf8.c_str(), &width, &height) != 0) continue;
    out.x = x;
    out.width = width;
    out.ascent = TTF_FontAscent(font);
    out.descent = -TTF_FontDescent(font);
    shaped.ascent = std::max(shaped.ascent, out.ascent);
    shaped.descent = std::max(shaped.descent, out.descent);
    // Runs of 40 and 25 pixels land at x 0 and 40 and give a line width of 65.
    x += width;
    shaped.runs.push_back(std::move(out));
  }
  shaped.width = x;
  return shaped;
}

int LineShaper::LineSkip(const std::string& fontName, int pixelSize) {
  const FontLibrary::Chain& chain = fonts_.ChainFor(fontName);
  if (chain.empty()) return pixelSize;
  return fonts_.LineSkip(chain.front().regular, pixelSize);
}

}  // namespace engine

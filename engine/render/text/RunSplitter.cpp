#include "engine/render/text/RunSplitter.h"

#include <algorithm>

#include <fribidi.h>

#include "engine/render/text/UnicodeScript.h"

namespace engine {
namespace {

bool IsSpaceOrControl(char32_t c) { return c == U' ' || c == U'\t' || c < 0x20 || c == 0x00A0 || c == 0x3000; }

int FirstProviding(char32_t c, int fontCount, const RunSplitter::Provides& provides) {
  for (int font = 0; font < fontCount; ++font) {
    if (provides(font, c)) return font;
  }
  return 0;  // nobody has it: the label's own font shows its missing-glyph box
}

// Gives common and inherited characters the script of the text around them in
// their direction run: the script before them, or, at the start of the run, the
// one after them. Common characters of a run with no letters stay Common.
std::vector<Script> ResolveScripts(std::u32string_view line, const std::vector<int>& levels) {
  std::vector<Script> scripts(line.size());
  Script last = Script::Common;
  for (size_t i = 0; i < line.size(); ++i) {
    if (i > 0 && levels[i] != levels[i - 1]) last = Script::Common;
    const Script own = UnicodeScript::Of(line[i]);
    if (!UnicodeScript::TakesNeighbourScript(own)) last = own;
    scripts[i] = UnicodeScript::TakesNeighbourScript(own) ? last : own;
  }
  Script next = Script::Common;
  for (size_t i = line.size(); i-- > 0;) {
    if (i + 1 < line.size() && levels[i] != levels[i + 1]) next = Script::Common;
    if (scripts[i] == Script::Common)
      scripts[i] = next;
    else
      next = scripts[i];
  }
  return scripts;
}

std::vector<int> PickFonts(std::u32string_view line, int fontCount, const RunSplitter::Provides& provides) {
  std::vector<int> fonts(line.size(), -1);
  for (size_t i = 0; i < line.size(); ++i) {
    const char32_t c = line[i];
    const Script own = UnicodeScript::Of(c);
    const int previous = i > 0 ? fonts[i - 1] : -1;
    if (own == Script::Inherited && previous >= 0) {
      fonts[i] = previous;  // a mark is drawn by its base character's font
    } else if (own == Script::Common && previous >= 0 && (IsSpaceOrControl(c) || provides(previous, c))) {
      fonts[i] = previous;
    } else if (UnicodeScript::TakesNeighbourScript(own) && previous < 0) {
      fonts[i] = -1;  // leading: decided by what follows
    } else {
      fonts[i] = FirstProviding(c, fontCount, provides);
    }
  }
  // Leading common characters join the font of the first letter after them when it has them.
  int following = -1;
  for (size_t i = line.size(); i-- > 0;) {
    if (fonts[i] >= 0) {
      following = fonts[i];
      continue;
    }
    const char32_t c = line[i];
    fonts[i] = following >= 0 && (IsSpaceOrControl(c) || provides(following, c))
                   ? following
                   : FirstProviding(c, fontCount, provides);
    following = fonts[i];
  }
  return fonts;
}

}  // namespace

std::vector<int> RunSplitter::Levels(std::u32string_view line, bool rightToLeft) {
  const auto length = static_cast<FriBidiStrIndex>(line.size());
  std::vector<int> result(line.size(), rightToLeft ? 1 : 0);
  if (line.empty()) return result;
  std::vector<FriBidiChar> text(line.begin(), line.end());
  std::vector<FriBidiCharType> types(line.size());
  std::vector<FriBidiBracketType> brackets(line.size());
  std::vector<FriBidiLevel> levels(line.size());
  fribidi_get_bidi_types(text.data(), length, types.data());
  fribidi_get_bracket_types(text.data(), length, types.data(), brackets.data());
  FriBidiParType base = rightToLeft ? FRIBIDI_PAR_RTL : FRIBIDI_PAR_ON;
  if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base, levels.data()) == 0) {
    return result;  // FriBiDi ran out of memory: the paragraph's own direction throughout
  }
  for (size_t i = 0; i < line.size(); ++i) result[i] = levels[i];
  return result;
}

void RunSplitter::ReorderVisually(std::vector<TextRun>& runs) {
  if (runs.empty()) return;
  int highest = 0;
  int lowestOdd = 1000;
  for (const TextRun& run : runs) {
    highest = std::max(highest, run.level);
    if (run.level & 1) lowestOdd = std::min(lowestOdd, run.level);
  }
  // From the highest level down to the lowest odd one, reverse every stretch of
  // runs at that level or above.
  for (int level = highest; level >= lowestOdd; --level) {
    for (size_t i = 0; i < runs.size();) {
      if (runs[i].level < level) {
        ++i;
        continue;
      }
      size_t end = i;
      while (end < runs.size() && runs[end].level >= level) ++end;
      std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(end));
      i = end;
    }
  }
}

std::vector<TextRun> RunSplitter::Split(std::u32string_view line, bool rightToLeft, int fontCount,
                                        const Provides& provides) {
  std::vector<TextRun> runs;
  if (line.empty()) return runs;
  const std::vector<int> levels = Levels(line, rightToLeft);
  const std::vector<Script> scripts = ResolveScripts(line, levels);
  const std::vector<int> fonts = PickFonts(line, std::max(fontCount, 1), provides);
  for (size_t i = 0; i < line.size(); ++i) {
    if (runs.empty() || runs.back().level != levels[i] || runs.back().script != scripts[i] ||
        runs.back().font != fonts[i]) {
      runs.push_back(TextRun{{}, fonts[i], scripts[i], levels[i]});
    }
    runs.back().text.push_back(line[i]);
  }
  ReorderVisually(runs);
  return runs;
}

}  // namespace engine

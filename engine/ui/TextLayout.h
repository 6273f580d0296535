#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMeasurer;

// Breaks a label's text into lines, in logical (reading) order: at every "\n", at
// every "<br>" when rich text is on, and, with wrapping, at the last place the
// Unicode line breaking rules allow before the text would run past the width (after
// a space or hyphen; between Chinese or Japanese characters, but never before "。",
// "、" or a closing bracket nor after an opening one; Thai between its
// space-separated phrases; never inside a rich-text tag). A piece with no break in it that
// is wider than the whole width is cut between characters, a character kept with
// its combining marks. Right-to-left lines are broken the same way and reordered
// for display afterwards, line by line.
class TextLayout {
 public:
  struct Settings {
    bool richText = true;
    bool wrap = true;
    float maxWidth = 0;  // 0 or less: no wrapping
    std::string font;
    float fontSize = 36;
  };

  static std::vector<std::string> BreakLines(std::string_view text, const Settings& settings,
                                             const TextMeasurer& measurer);
};

}  // namespace engine

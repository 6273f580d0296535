#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextMeasurer;

// Breaks a label's text into lines, in logical (reading) order: at every "\n",
// at every "<br>" when rich text is on, and, with wrapping, before a word that
// would run past the width; a word wider than the whole width is cut between
// characters. Right-to-left lines are broken the same way and reordered for
// display afterwards, line by line.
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

  // UTF-8 decoding; a malformed byte reads as U+FFFD and is skipped alone.
  static std::vector<char32_t> CodePoints(std::string_view utf8);
  // The byte length of the code point that starts at `at` (at least 1).
  static size_t CodePointLength(std::string_view utf8, size_t at);
};

}  // namespace engine

#include "engine/render/text/UnicodeScript.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

struct Range {
  char32_t first, last;
  Script script;
};

// Sorted, non-overlapping. Everything not listed is Common, or Other in the
// blocks of scripts the game's languages do not use (0530 to 1FFF).
constexpr std::array kRanges = {
    Range{0x0041, 0x005A, Script::Latin},     Range{0x0061, 0x007A, Script::Latin},
    Range{0x00AA, 0x00AA, Script::Latin},     Range{0x00BA, 0x00BA, Script::Latin},
    Range{0x00C0, 0x00D6, Script::Latin},     Range{0x00D8, 0x00F6, Script::Latin},
    Range{0x00F8, 0x02AF, Script::Latin},     Range{0x0300, 0x036F, Script::Inherited},
    Range{0x0370, 0x0373, Script::Greek},     Range{0x0375, 0x037D, Script::Greek},
    Range{0x037F, 0x0384, Script::Greek},     Range{0x0386, 0x0386, Script::Greek},
    Range{0x0388, 0x03FF, Script::Greek},     Range{0x0400, 0x0482, Script::Cyrillic},
    Range{0x0483, 0x0489, Script::Inherited}, Range{0x048A, 0x052F, Script::Cyrillic},
    Range{0x0591, 0x05FF, Script::Hebrew},    Range{0x0600, 0x060B, Script::Arabic},
    Range{0x060C, 0x060C, Script::Common},    Range{0x060D, 0x061A, Script::Arabic},
    Range{0x061B, 0x061B, Script::Common},    Range{0x061C, 0x061E, Script::Arabic},
    Range{0x061F, 0x061F, Script::Common},    Range{0x0620, 0x063F, Script::Arabic},
    Range{0x0640, 0x0640, Script::Common},    Range{0x0641, 0x064A, Script::Arabic},
    Range{0x064B, 0x0655, Script::Inherited}, Range{0x0656, 0x066F, Script::Arabic},
    Range{0x0670, 0x0670, Script::Inherited}, Range{0x0671, 0x06DC, Script::Arabic},
    Range{0x06DD, 0x06DD, Script::Common},    Range{0x06DE, 0x06FF, Script::Arabic},
    Range{0x0750, 0x077F, Script::Arabic},    Range{0x08A0, 0x08FF, Script::Arabic},
    Range{0x0E01, 0x0E3A, Script::Thai},      Range{0x0E3F, 0x0E3F, Script::Common},
    Range{0x0E40, 0x0E5B, Script::Thai},      Range{0x1100, 0x11FF, Script::Hangul},
    Range{0x1AB0, 0x1AFF, Script::Inherited}, Range{0x1C80, 0x1C8F, Script::Cyrillic},
    Range{0x1DC0, 0x1DFF, Script::Inherited}, Range{0x1E00, 0x1EFF, Script::Latin},
    Range{0x1F00, 0x1FFF, Script::Greek},     Range{0x200C, 0x200D, Script::Inherited},
    Range{0x20D0, 0x20FF, Script::Inherited}, Range{0x2C60, 0x2C7F, Script::Latin},
    Range{0x2DE0, 0x2DFF, Script::Cyrillic},  Range{0x2E80, 0x2FDF, Script::Han},
    Range{0x3005, 0x3005, Script::Han},       Range{0x3007, 0x3007, Script::Han},
    Range{0x3021, 0x3029, Script::Han},       Range{0x3038, 0x303B, Script::Han},
    Range{0x3041, 0x3096, Script::Hiragana},  Range{0x3099, 0x309A, Script::Inherited},
    Range{0x309D, 0x309F, Script::Hiragana},  Range{0x30A1, 0x30FA, Script::Katakana},
    Range{0x30FD, 0x30FF, Script::Katakana},  Range{0x3131, 0x318E, Script::Hangul},
    Range{0x31F0, 0x31FF, Script::Katakana},  Range{0x3400, 0x4DBF, Script::Han},
    Range{0x4E00, 0x9FFF, Script::Han},       Range{0xA640, 0xA69F, Script::Cyrillic},
    Range{0xA720, 0xA7FF, Script::Latin},     Range{0xA960, 0xA97F, Script::Hangul},
    Range{0xAC00, 0xD7AF, Script::Hangul},    Range{0xD7B0, 0xD7FF, Script::Hangul},
    Range{0xF900, 0xFAFF, Script::Han},       Range{0xFB00, 0xFB06, Script::Latin},
    Range{0xFB1D, 0xFB4F, Script::Hebrew},    Range{0xFB50, 0xFDFF, Script::Arabic},
    Range{0xFE00, 0xFE0F, Script::Inherited}, Range{0xFE20, 0xFE2F, Script::Inherited},
    Range{0xFE70, 0xFEFE, Script::Arabic},    Range{0xFF21, 0xFF3A, Script::Latin},
    Range{0xFF41, 0xFF5A, Script::Latin},     Range{0xFF66, 0xFF9D, Script::Katakana},
    Range{0xFFA0, 0xFFDC, Script::Hangul},    Range{0x20000, 0x3134F, Script::Han},
};

}  // namespace

Script UnicodeScript::Of(char32_t c) {
  const auto it = std::upper_bound(kRanges.begin(), kRanges.end(), c,
                                   [](char32_t value, const Range& range) { return value < range.first; });
  if (it != kRanges.begin()) {
    const Range& range = *(it - 1);
    if (c <= range.last) return range.script;
  }
  // Letters of scripts the game does not write are kept apart from their
  // neighbours so that a font that has them can be found.
  if (c >= 0x0530 && c < 0x2000) return Script::Other;
  return Script::Common;
}

const char* UnicodeScript::Tag(Script script) {
  switch (script) {
    case Script::Greek: return "Grek";
    case Script::Cyrillic: return "Cyrl";
    case Script::Arabic: return "Arab";
    case Script::Hebrew: return "Hebr";
    case Script::Thai: return "Thai";
    case Script::Han: return "Hani";
    case Script::Hiragana: return "Hira";
    case Script::Katakana: return "Kana";
    case Script::Hangul: return "Hang";
    case Script::Other: return "Zyyy";
    case Script::Common:
    case Script::Inherited:
    case Script::Latin: return "Latn";
  }
  return "Latn";
}

}  // namespace engine

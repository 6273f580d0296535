#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "engine/render/text/TextRun.h"

namespace engine {

// Splits one line of text into runs the shaper can take: the bidirectional
// algorithm (FriBiDi) gives every character its direction level, every character
// gets its script and the first font of the chain that has its glyph, and the
// line is cut wherever one of the three changes. The runs come back in visual
// order, left to right on the screen; each keeps its characters in reading order.
//
// Spaces, digits and punctuation stay with the run around them when its font has
// them; combining marks always stay with their base character.
class RunSplitter {
 public:
  // Whether font number `font` of the chain has a glyph for the character.
  using Provides = std::function<bool(int font, char32_t c)>;

  // rightToLeft: the paragraph reads right to left (Arabic, Hebrew labels);
  // otherwise its direction follows its first strong character, left to right
  // when it has none.
  static std::vector<TextRun> Split(std::u32string_view line, bool rightToLeft, int fontCount,
                                    const Provides& provides);

  // The direction levels FriBiDi gives the line's characters.
  static std::vector<int> Levels(std::u32string_view line, bool rightToLeft);
  // Reorders runs from reading order into visual order (rule L2 of the algorithm).
  static void ReorderVisually(std::vector<TextRun>& runs);
};

}  // namespace engine

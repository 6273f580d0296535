#include <gtest/gtest.h>

#include "engine/core/Utf8.h"
#include "engine/ui/FallbackTextMeasurer.h"
#include "engine/ui/TextLayout.h"

using engine::TextLayout;
using Lines = std::vector<std::string>;

namespace {

// Every code point one unit wide, so widths are code point counts; it keeps count
// of how much text it was asked to measure.
class CountingMeasurer : public engine::TextMeasurer {
 public:
  float Width(std::string_view line, const std::string&, float) const override {
    const auto count = engine::Utf8::Decode(line).size();
    measured += count;
    return static_cast<float>(count);
  }
  float LineHeight(const std::string&, float) const override { return 1; }
  mutable size_t measured = 0;
};

struct BreakCase {
  const char* name;
  const char* text;
  bool richText;
  float width;
  Lines lines;
};

}  // namespace

TEST(TextLayout, BreaksAtLineBreaksAndWrapsAtTheWidth) {
  const BreakCase cases[] = {
      {"shop name one word a line", "PIZZA<br>HOT", true, 0, {"PIZZA", "HOT"}},
      {"tag shown as written without rich text", "PIZZA<br>HOT", false, 0, {"PIZZA<br>HOT"}},
      {"upper-case tag", "A<BR>B", true, 0, {"A", "B"}},
      {"new lines", "one\ntwo", true, 0, {"one", "two"}},
      {"empty lines are kept", "a<br><br>b", true, 0, {"a", "", "b"}},
      {"other tags are left alone", "<b>bold</b>", true, 0, {"<b>bold</b>"}},
      {"wrap before the word that overflows", "the quick brown fox", true, 10, {"the quick", "brown fox"}},
      {"exact fit stays on one line", "abc def", true, 7, {"abc def"}},
      {"a word wider than the line is cut", "abcdefghij xy", true, 4, {"abcd", "efgh", "ij", "xy"}},
      {"no spaces, wide script cut between characters",
       "\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96\xe7\x95\x8c",
       true,
       3,
       {"\xe4\xbd\xa0\xe5\xa5\xbd\xe4\xb8\x96", "\xe7\x95\x8c"}},
      {"right-to-left text breaks in reading order",
       "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd9\x83",
       true,
       5,
       {"\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7", "\xd8\xa8\xd9\x83"}},
      {"empty text is one empty line", "", true, 10, {""}},
      {"a hyphen is a place to break", "quick-brown fox", true, 8, {"quick-", "brown", "fox"}},
      {"leading spaces of a paragraph stay", "  ab cd", true, 5, {"  ab", "cd"}},
      {"a tag is never broken inside", "ab <b>cd</b>", true, 5, {"ab", "<b>cd</b>"}},
      {"a tag in a cut word stays whole", "<i>abcdef</i>", true, 4, {"<i>a", "bcde", "f</i>"}},
      // Japanese breaks between characters, but "。" never starts a line.
      {"Japanese keeps its full stop",
       "広告がありません。後でもう一度お試しください。",
       true,
       8,
       {"広告がありませ", "ん。後でもう一度", "お試しください。"}},
      // nor does a closing bracket, and an opening one never ends a line
      {"Japanese brackets stay with their words",
       "「ピザ」をカウンターに置こう、ちょっと待って",
       true,
       4,
       {"「ピザ」", "をカウン", "ターに置", "こう、ち", "ょっと待", "って"}},
      // Thai breaks between its phrases; a phrase wider than the line is cut with
      // each consonant kept with its vowel and tone marks (ม่ stays whole).
      {"Thai breaks between phrases and keeps its marks",
       "ไม่มีโฆษณา โปรดลองใหม่ภายหลัง",
       true,
       11,
       {"ไม่มีโฆษณา", "โปรดลองใหม่", "ภายหลัง"}},
      {"Thai phrases that fit share a line", "ไม่มีโฆษณา โปรดลองใหม่ภายหลัง", true, 30, {"ไม่มีโฆษณา โปรดลองใหม่ภายหลัง"}},
  };
  CountingMeasurer measurer;
  for (const auto& c : cases) {
    TextLayout::Settings settings{c.richText, true, c.width, "", 1};
    EXPECT_EQ(TextLayout::BreakLines(c.text, settings, measurer), c.lines) << c.name;
  }
}

TEST(TextLayout, WrappingMeasuresEachPieceOnceNotEveryLineAgainPerCharacter) {
  std::string caption;
  for (int i = 0; i < 10; ++i) caption += "広告を準備中です。少し待ってからお試しください。";
  CountingMeasurer measurer;
  const auto lines = TextLayout::BreakLines(caption, {true, true, 8, "", 1}, measurer);
  const size_t length = engine::Utf8::Decode(caption).size();
  EXPECT_GE(lines.size(), length / 8);
  // Growing a line a character at a time and measuring it whole each time would
  // measure every character once for each later character of its line.
  EXPECT_LE(measurer.measured, length) << "each character is measured once";
}

TEST(TextLayout, BrokenBytesWrapAsReplacementCharacters) {
  CountingMeasurer measurer;
  // An overlong "/" and a surrogate: every byte is a character of its own.
  const auto lines = TextLayout::BreakLines("\xC0\xAF\xED\xA0\x80", {true, true, 2, "", 1}, measurer);
  EXPECT_EQ(lines, (Lines{"\xC0\xAF", "\xED\xA0", "\x80"}));
}

TEST(TextLayout, FallbackMeasurerGivesWideCharactersAWholeFontSize) {
  engine::FallbackTextMeasurer measurer;
  EXPECT_FLOAT_EQ(measurer.Width("ab", "", 100), 110);
  EXPECT_FLOAT_EQ(measurer.Width("\xe4\xbd\xa0", "", 100), 100);
  EXPECT_FLOAT_EQ(measurer.Width("\xC0\xAF", "", 100), 110) << "an overlong form is two broken bytes";
  EXPECT_FLOAT_EQ(measurer.LineHeight("", 100), 120);
}

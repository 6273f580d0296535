#include <gtest/gtest.h>

#include "engine/ui/FallbackTextMeasurer.h"
#include "engine/ui/TextLayout.h"

using engine::TextLayout;
using Lines = std::vector<std::string>;

namespace {

// Every character one unit wide, so widths are character counts.
class CountingMeasurer : public engine::TextMeasurer {
 public:
  float Width(std::string_view line, const std::string&, float) const override {
    return static_cast<float>(TextLayout::CodePoints(line).size());
  }
  float LineHeight(const std::string&, float) const override { return 1; }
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
  };
  CountingMeasurer measurer;
  for (const auto& c : cases) {
    TextLayout::Settings settings{c.richText, true, c.width, "", 1};
    EXPECT_EQ(TextLayout::BreakLines(c.text, settings, measurer), c.lines) << c.name;
  }
}

TEST(TextLayout, DecodesUtf8AndSurvivesBrokenBytes) {
  EXPECT_EQ(TextLayout::CodePoints("a\xc3\xa9\xe4\xbd\xa0\xf0\x9f\x8d\x95"),
            (std::vector<char32_t>{U'a', U'\u00e9', U'\u4f60', U'\U0001f355'}));
  EXPECT_EQ(TextLayout::CodePoints("\xe4\xbd"), (std::vector<char32_t>{0xFFFD, 0xFFFD}));  // cut short
  EXPECT_EQ(TextLayout::CodePoints("\x80z"), (std::vector<char32_t>{0xFFFD, U'z'}));
}

TEST(TextLayout, FallbackMeasurerGivesWideCharactersAWholeFontSize) {
  engine::FallbackTextMeasurer measurer;
  EXPECT_FLOAT_EQ(measurer.Width("ab", "", 100), 110);
  EXPECT_FLOAT_EQ(measurer.Width("\xe4\xbd\xa0", "", 100), 100);
  EXPECT_FLOAT_EQ(measurer.LineHeight("", 100), 120);
}

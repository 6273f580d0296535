#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Utf8.h"
#include "engine/render/text/RunSplitter.h"
#include "engine/render/text/UnicodeScript.h"

using engine::RunSplitter;
using engine::Script;
using engine::TextRun;
using engine::UnicodeScript;
using engine::Utf8;

namespace {

// Every font has every glyph: only direction and script split the line.
bool AllFonts(int, char32_t) { return true; }

struct Expected {
  std::string text;  // the run's characters, in reading order
  int level;
  const char* script;
};

void ExpectRuns(const std::vector<TextRun>& runs, const std::vector<Expected>& expected) {
  ASSERT_EQ(runs.size(), expected.size());
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "run " << i);
    EXPECT_EQ(Utf8::Encode(runs[i].text), expected[i].text);
    EXPECT_EQ(runs[i].level, expected[i].level);
    EXPECT_STREQ(UnicodeScript::Tag(runs[i].script), expected[i].script);
  }
}

TEST(RunSplitter, PutsDirectionRunsInVisualOrder) {
  struct Case {
    const char* name;
    std::string line;
    bool rightToLeft;
    std::vector<Expected> runs;  // left to right on the screen
  };
  const std::vector<Case> cases = {
      {"plain Latin", "Pizza time 12", false, {{"Pizza time 12", 0, "Latn"}}},
      {"Greek and Cyrillic", "Ωμέγα Привет", false, {{"Ωμέγα ", 0, "Grek"}, {"Привет", 0, "Cyrl"}}},
      // Digits inside Arabic keep their own order, to the left of the words before them.
      {"Arabic with a number", "طلب 42", true, {{"42", 2, "Latn"}, {"طلب ", 1, "Arab"}}},
      // Latin inside a right-to-left paragraph reads left to right, placed by the paragraph.
      {"Hebrew with Latin", "שלום ABC עולם", true, {{" עולם", 1, "Hebr"}, {"ABC", 2, "Latn"}, {"שלום ", 1, "Hebr"}}},
      // Brackets take the paragraph's direction, around a number that keeps its own;
      // the right-to-left runs mirror them.
      {"Hebrew with a bracketed number", "פיצה (3)", true, {{")", 1, "Latn"}, {"3", 2, "Latn"}, {"פיצה (", 1, "Hebr"}}},
      // An Arabic word inside an English label stays where it is read.
      {"Arabic inside English",
       "Menu قائمة here",
       false,
       {{"Menu ", 0, "Latn"}, {"قائمة", 1, "Arab"}, {" here", 0, "Latn"}}},
      {"an empty line", "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRuns(RunSplitter::Split(Utf8::Decode(c.line), c.rightToLeft, 1, AllFonts), c.runs);
  }
}

TEST(RunSplitter, ALabelWithoutRightToLeftFlagFollowsItsFirstStrongLetter) {
  const auto levels = RunSplitter::Levels(Utf8::Decode("مرحبا"), false);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.front(), 1);
  EXPECT_EQ(RunSplitter::Levels(Utf8::Decode("123"), false).front(), 0);
}

TEST(RunSplitter, ReordersRunsByTheirLevels) {
  struct Case {
    std::vector<int> levels;
    std::vector<int> visual;  // the runs' logical positions, left to right
  };
  const std::vector<Case> cases = {
      {{0, 0, 0}, {0, 1, 2}}, {{1, 1, 1}, {2, 1, 0}},       {{0, 1, 1, 0}, {0, 2, 1, 3}},
      {{1, 2, 1}, {2, 1, 0}}, {{1, 2, 2, 1}, {3, 1, 2, 0}}, {{0, 1, 2, 1, 0}, {0, 3, 2, 1, 4}},
  };
  for (const Case& c : cases) {
    std::vector<TextRun> runs;
    for (size_t i = 0; i < c.levels.size(); ++i)
      runs.push_back(TextRun{{char32_t(U'a' + i)}, 0, Script::Latin, c.levels[i]});
    RunSplitter::ReorderVisually(runs);
    std::vector<int> visual;
    for (const TextRun& run : runs) visual.push_back(static_cast<int>(run.text[0] - U'a'));
    EXPECT_EQ(visual, c.visual);
  }
}

TEST(RunSplitter, GivesEachCharacterTheFirstFontThatHasIt) {
  // Font 0 has Latin only, font 1 Arabic and digits, font 2 everything.
  const auto provides = [](int font, char32_t c) {
    if (font == 0) return c < 0x80 && !(c >= U'0' && c <= U'9');
    if (font == 1) return (c >= 0x0600 && c <= 0x06FF) || (c >= U'0' && c <= U'9') || c == U' ';
    return true;
  };
  // The space and the digits stay in the run whose font has them; ピ has only the last font.
  const auto runs = RunSplitter::Split(Utf8::Decode("ab 12ピ"), false, 3, provides);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(Utf8::Encode(runs[0].text), "ab ");
  EXPECT_EQ(runs[0].font, 0);
  EXPECT_EQ(Utf8::Encode(runs[1].text), "12");
  EXPECT_EQ(runs[1].font, 1);
  EXPECT_EQ(Utf8::Encode(runs[2].text), "ピ");
  EXPECT_EQ(runs[2].font, 2);
}

TEST(RunSplitter, KeepsCombiningMarksWithTheirLetter) {
  // A font that lacks the mark must not pull it into another run: the cluster
  // would fall apart.
  const auto provides = [](int font, char32_t c) { return font == 1 || c != 0x064E; };
  const auto runs = RunSplitter::Split(Utf8::Decode("بَب"), true, 2, provides);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text.size(), 3u);
  EXPECT_EQ(runs[0].font, 0);
}

TEST(UnicodeScript, KnowsTheScriptsOfTheGamesLanguages) {
  struct Case {
    char32_t c;
    Script script;
  };
  const Case cases[] = {
      {U'A', Script::Latin},
      {U'é', Script::Latin},
      {U'ệ', Script::Latin},
      {U'Ω', Script::Greek},
      {U'Ж', Script::Cyrillic},
      {U'ب', Script::Arabic},
      {U'٣', Script::Arabic},
      {U'ש', Script::Hebrew},
      {U'ก', Script::Thai},
      {U'漢', Script::Han},
      {U'ぴ', Script::Hiragana},
      {U'ピ', Script::Katakana},
      {U'한', Script::Hangul},
      {U' ', Script::Common},
      {U'7', Script::Common},
      {U'!', Script::Common},
      {U'،', Script::Common},
      {0x064E, Script::Inherited},
      {0x0301, Script::Inherited},
      {0x200D, Script::Inherited},
      // outside the common blocks: a late Latin letter, an archaic kana, a long vowel
      // mark shared by both kanas, letters of scripts the game does not write, an emoji
      {0xAB30, Script::Latin},
      {0x1B001, Script::Hiragana},
      {0x30FC, Script::Common},
      {0x2D30, Script::Other},
      {0xA500, Script::Other},
      {0x10D0, Script::Other},
      {0x1F355, Script::Common},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.c));
    EXPECT_EQ(UnicodeScript::Of(c.c), c.script);
  }
}

TEST(Utf8, DecodesAndEncodesEveryLengthAndReplacesBrokenBytes) {
  const std::string text = "a\xC3\xA9\xE0\xB8\x81\xF0\x9F\x8D\x95";  // a é ก 🍕
  const std::u32string decoded = Utf8::Decode(text);
  EXPECT_EQ(decoded, (std::u32string{U'a', U'é', U'ก', U'🍕'}));
  EXPECT_EQ(Utf8::Encode(decoded), text);

  struct Case {
    std::string bytes;
    std::u32string expected;
  };
  const Case broken[] = {
      {"\xC3", {0xFFFD}},                                      // cut short
      {"\x80x", {0xFFFD, U'x'}},                               // a continuation byte alone
      {"\xC0\xAF", {0xFFFD, 0xFFFD}},                          // an overlong slash
      {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},              // a surrogate
      {"\xF4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // past U+10FFFF
  };
  for (const Case& c : broken) EXPECT_EQ(Utf8::Decode(c.bytes), c.expected);
}

}  // namespace

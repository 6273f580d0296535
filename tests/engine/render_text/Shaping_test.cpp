#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL_ttf.h>

#include "engine/core/Utf8.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphRasterizer.h"
#include "engine/render/text/LineShaper.h"
#include "engine/render/text/TtfTextMeasurer.h"

using engine::FontLibrary;
using engine::GlyphRasterizer;
using engine::GlyphStyle;
using engine::LineShaper;
using engine::ShapedLine;

namespace {

// The system's Noto and DejaVu fonts (fonts-noto-core, fonts-noto-cjk, fonts-dejavu-core).
class ShapingTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fonts_->usable()) << "the system fonts are missing"; }
  std::shared_ptr<FontLibrary> fonts_ = std::make_shared<FontLibrary>();
  LineShaper shaper_{*fonts_};
};

TEST_F(ShapingTest, EveryScriptOfTheGameFindsAFontThatHasItsLetters) {
  struct Case {
    const char* script;
    std::string text;
  };
  const Case cases[] = {
      {"Latin", "Pizza"}, {"Cyrillic", "Пицца"}, {"Greek", "Πίτσα"},   {"Arabic", "بيتزا"}, {"Hebrew", "פיצה"},
      {"Thai", "พิซซ่า"},   {"Chinese", "比萨饼"}, {"Japanese", "ピザ"}, {"Korean", "피자"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const ShapedLine line = shaper_.Shape(c.text, "NotoSans", 32, false);
    ASSERT_FALSE(line.runs.empty());
    EXPECT_GT(line.width, 20);
    for (const auto& run : line.runs) {
      for (char32_t cp : engine::Utf8::Decode(run.utf8)) EXPECT_TRUE(fonts_->Provides(run.face, cp));
    }
  }
}

TEST_F(ShapingTest, RunsSitSideBySideInVisualOrder) {
  const ShapedLine line = shaper_.Shape("مرحبا 42 ABC", "NotoSansArabic", 32, true);
  ASSERT_GE(line.runs.size(), 3u);
  int x = 0;
  for (const auto& run : line.runs) {
    EXPECT_EQ(run.x, x);
    x += run.width;
  }
  EXPECT_EQ(line.width, x);
  // Read from the right: the Arabic word, the number, then the Latin letters at the left end.
  EXPECT_EQ(line.runs.front().utf8, "ABC");
  EXPECT_TRUE(line.runs.back().rightToLeft);
  EXPECT_STREQ(line.runs.back().script, "Arab");
}

TEST_F(ShapingTest, ArabicLettersJoinIntoNarrowerWords) {
  // Joined forms are narrower than the letters standing alone: proof that the run
  // was shaped as Arabic, right to left.
  const int joined = shaper_.Shape("سلام", "NotoSansArabic", 40, true).width;
  int alone = 0;
  for (const char* letter : {"س", "ل", "ا", "م"}) alone += shaper_.Shape(letter, "NotoSansArabic", 40, true).width;
  EXPECT_LT(joined, alone);
}

TEST_F(ShapingTest, TheMeasurerAgreesWithTheShaperAndScalesWithTheSize) {
  engine::TtfTextMeasurer measurer(fonts_);
  const float at36 = measurer.Width("Deliver 12 pizzas", "NotoSans", 36);
  const float at72 = measurer.Width("Deliver 12 pizzas", "NotoSans", 72);
  EXPECT_NEAR(at72 / at36, 2.0f, 0.06f);
  // Lines are measured in the bold face, so that a bold style never outgrows them.
  EXPECT_FLOAT_EQ(at36, static_cast<float>(shaper_.Shape("Deliver 12 pizzas", "NotoSans", 36, false, true).width));
  EXPECT_GT(at36, static_cast<float>(shaper_.Shape("Deliver 12 pizzas", "NotoSans", 36, false, false).width));
  EXPECT_EQ(measurer.Width("", "NotoSans", 36), 0);
  EXPECT_EQ(measurer.Width("abc", "NotoSans", 0), 0);
  EXPECT_EQ(measurer.Width("abc", "NotoSans", -5), 0);
  EXPECT_GT(measurer.LineHeight("NotoSans", 36), 36);
  EXPECT_EQ(measurer.Width("Deliver 12 pizzas", "NotoSans", 36), at36);  // remembered, the same
}

TEST_F(ShapingTest, TheRasterizerDrawsLettersOutlineAndShadowIntoTheirOwnChannels) {
  GlyphRasterizer rasterizer(*fonts_);
  const ShapedLine line = shaper_.Shape("I", "NotoSans", 48, false, true);
  const GlyphStyle plain;
  GlyphStyle styled;
  styled.outline = 3;
  styled.shadowX = 0;
  styled.shadowY = 5;
  const auto flat = rasterizer.Rasterize(line, 48, plain);
  const auto image = rasterizer.Rasterize(line, 48, styled);
  // The image grows by the outline on every side and by the shadow below.
  EXPECT_EQ(image.width, flat.width + 6);
  EXPECT_EQ(image.height, flat.height + 6 + 5);
  EXPECT_EQ(image.originX, 3);
  EXPECT_EQ(image.baseline, flat.baseline + 3);

  long fill = 0, outlineOnly = 0, shadowBelow = 0;
  int lowestFill = 0, lowestShadow = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const int f = image.at(x, y, 0), o = image.at(x, y, 1), s = image.at(x, y, 2);
      if (f > 128) {
        ++fill;
        lowestFill = y;
      }
      if (o > 128 && f == 0) ++outlineOnly;
      if (s > 128) lowestShadow = y;
      if (s > 128 && f == 0 && o == 0) ++shadowBelow;
      EXPECT_EQ(image.at(x, y, 3), std::max({f, o, s}));
    }
  }
  EXPECT_GT(fill, 50);
  EXPECT_GT(outlineOnly, 20);  // the outline reaches past the letter
  EXPECT_GT(shadowBelow, 3);   // the shadow shows below letter and outline
  EXPECT_GE(lowestShadow, lowestFill + 5);
}

// A label that grows through more sizes than the library keeps open still gets each
// size's own line spacing and width, whether its font is open or was closed.
TEST_F(ShapingTest, SizesClosedAndOpenedAgainMeasureAsBefore) {
  const int face = fonts_->ChainFor("").front().regular;
  const int sizes = static_cast<int>(FontLibrary::kOpenFontLimit) * 2;
  std::vector<int> skips, widths;
  for (int size = 10; size < 10 + sizes; ++size) {
    skips.push_back(fonts_->LineSkip(face, size));
    widths.push_back(shaper_.Shape("Margherita 12", "", size, false).width);
  }
  for (int size = 10; size < 10 + sizes; ++size) {
    const auto i = static_cast<size_t>(size - 10);
    TTF_Font* font = fonts_->Open(face, size);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(skips[i], TTF_FontLineSkip(font)) << size;
    EXPECT_EQ(shaper_.LineSkip("", size), skips[i]) << size;
    EXPECT_EQ(shaper_.Shape("Margherita 12", "", size, false).width, widths[i]) << size;
    if (i > 0) {
      EXPECT_GE(skips[i], skips[i - 1]) << size;
    }
  }
}

}  // namespace

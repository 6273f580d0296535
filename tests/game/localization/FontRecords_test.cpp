/*
 * Checks the parsers that turn the JSON of a font resource and of a text style into records. Good
 * input shows which values are read and which defaults fill the gaps. Broken input goes through
 * two parameterized suites that share one case struct and expect an empty result plus a message
 * holding the file's name, the place in the JSON and the reason.
 */
#include <gtest/gtest.h>

#include "game/localization/TextFont.h"
#include "game/localization/TextMaterial.h"

namespace pizzeria {
namespace {

// The record's name comes from the second argument, not from the "family" member, so the name used
// in the game can differ from the family's.
TEST(TextFontParse, ReadsThePrimaryFamilyAndItsFallbacks) {
  std::string error;
  const auto font = TextFont::Parse(R"({
    "family": "Noto Sans CJK SC", "regular": "NotoSansCJK-Regular.ttc", "bold": "NotoSansCJK-Bold.ttc", "index": 2,
    "fallbacks": [{"family": "Noto Sans", "regular": "NotoSans-Regular.ttf"}]
  })",
                                    "NotoSansSimplifiedChinese", "FontAsset", error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(font->name, "NotoSansSimplifiedChinese");
  EXPECT_EQ(font->asset.bold, "NotoSansCJK-Bold.ttc");
  EXPECT_EQ(font->asset.index, 2);
  // The JSON gives "index" but no "boldIndex"; -1 marks the latter as left out.
  EXPECT_EQ(font->asset.boldIndex, -1);
  ASSERT_EQ(font->asset.fallbacks.size(), 1u);
  EXPECT_EQ(font->asset.fallbacks[0].regular, "NotoSans-Regular.ttf");
  EXPECT_TRUE(font->asset.fallbacks[0].bold.empty());
}

// Only size, colour and outline width are given. The weight falls back to 400, and the absent
// shadow gets an alpha of 0, which makes it invisible.
TEST(TextMaterialParse, LeftOutMembersKeepTheirDefaults) {
  std::string error;
  const auto material =
      TextMaterial::Parse(R"({"size": 64, "color": "#FFD23F", "outline": {"width": 6}})", "Type4", "Type4", error);
  ASSERT_TRUE(material) << error;
  EXPECT_EQ(material->name, "Type4");
  EXPECT_FLOAT_EQ(material->style.size, 64);
  EXPECT_EQ(material->style.weight, 400);
  EXPECT_FLOAT_EQ(material->style.outline.width, 6);
  EXPECT_FLOAT_EQ(material->style.shadow.color.a, 0);
}

struct BrokenCase {
  const char* name;
  const char* text;
  const char* expected;  // part of the message, after the file's name
};

class BrokenFontAsset : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFontAsset, IsRefusedNamingTheFileAndThePlace) {
  std::string error;
  EXPECT_FALSE(TextFont::Parse(GetParam().text, "NotoSans", "Localization/Fonts/NotoSans/FontAsset", error));
  // Name and expected text are joined before the search, so the place must follow the file's name
  // directly; finding both somewhere in the message is not enough.
  EXPECT_NE(error.find(std::string("Localization/Fonts/NotoSans/FontAsset: ") + GetParam().expected), std::string::npos)
      << error;
}

// Places are written as paths into the JSON with list positions from zero, so the first fallback's
// missing face is /fallbacks/0/regular. An unknown member is an error too, which keeps a misspelt
// "fallback" from being dropped in silence.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFontAsset,
    ::testing::Values(BrokenCase{"NoRegularFace", R"({"bold": "A-Bold.ttf"})", "/regular: a font needs"},
                      BrokenCase{"ClimbsOutOfTheFontFolders", R"({"regular": "../../etc/passwd"})",
                                 "/regular: \"../../etc/passwd\" is not a font file name"},
                      BrokenCase{"BrokenFallback", R"({"regular": "A.ttf", "fallbacks": [{"family": "B"}]})",
                                 "/fallbacks/0/regular: a font needs"},
                      BrokenCase{"NegativeIndex", R"({"regular": "A.ttc", "index": -1})", "/index:"},
                      BrokenCase{"MisspeltMember", R"({"regular": "A.ttf", "fallback": []})",
                                 "/fallback: unknown field"},
                      BrokenCase{"NotJson", R"({"regular": )", "not valid JSON"}),
    [](const auto& test) { return std::string(test.param.name); });

class BrokenMaterial : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMaterial, IsRefusedNamingTheFileAndThePlace) {
  std::string error;
  EXPECT_FALSE(TextMaterial::Parse(GetParam().text, "Type4", "Type4.json", error));
  EXPECT_NE(error.find(std::string("Type4.json: ") + GetParam().expected), std::string::npos) << error;
}

// The path goes down to the nested member, as in /outline/width, and the name in front is the last
// string handed to Parse, here "Type4.json".
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenMaterial,
    ::testing::Values(BrokenCase{"ZeroSize", R"({"size": 0})", "/size: a text size must be positive"},
                      BrokenCase{"NegativeOutline", R"({"outline": {"width": -2}})", "/outline/width:"},
                      BrokenCase{"WeightOutOfRange", R"({"weight": 1000})", "/weight:"},
                      BrokenCase{"BadColour", R"({"color": "#12"})", "/color: expected a colour"},
                      BrokenCase{"ShadowOffsetNotAPair", R"({"shadow": {"offset": [1]}})", "/shadow/offset:"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace pizzeria

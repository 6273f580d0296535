/*
 * Checks which language the controller settles on and how it then loads that language's font. The
 * fixture's files, the device locale and the static language override are the inputs, and they
 * must be in place before the controller is created, since the choice and the package are expected
 * as soon as it exists. Font and styles follow over later frames. Throughout, a missing or broken
 * resource must lead to a fallback and a log line, never to loading that does not finish.
 */
#include "game/localization/LocalizationController.h"

#include <gtest/gtest.h>

#include "tests/game/localization/LocalizationFixture.h"

namespace pizzeria {
namespace {

using testing::LocalizationFixture;
using testing::LogCapture;

constexpr const char* kEnglish = R"({"LOADING": "Loading...", "ENTER": "Enter"})";

// Writes four packages but no font files. The choice tests look only at the font's name, which is
// known without its resource.
class LanguageChoiceTest : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    WritePackage("en", kEnglish);
    WritePackage("zh", R"({"LOADING": "加载中..."})");
    WritePackage("ar", R"({"LOADING": "جارٍ التحميل..."})");
    WritePackage("de", R"({"LOADING": "Lädt..."})");
  }
};

// The first three fields after the name are the input, the device's locale and the override; the
// others are what the controller should show for it.
struct LanguageCase {
  const char* name;
  engine::DeviceFacts::Locale locale;
  const char* languageOverride;
  const char* langCode;
  const char* zoneCode;
  const char* font;
  bool rightToLeft;
  const char* loading;
};

// The parameter interface adds GetParam() to a fixture that already derives from Test, so the
// plain TEST_F tests can share the same packages.
class LanguageChoiceCases : public LanguageChoiceTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(LanguageChoiceCases, PicksPackageAndFontOfTheDeviceLanguage) {
  const LanguageCase& c = GetParam();
  SetLocale(c.locale.language, c.locale.region, c.locale.script);
  // Set even when empty, which stands for no override and leaves the choice to the device.
  LocalizationController::SetLanguageOverride(c.languageOverride);

  auto& controller = CreateController();

  EXPECT_EQ(LocalizationController::Instance, &controller);
  EXPECT_EQ(controller.langCode, c.langCode);
  EXPECT_EQ(controller.zoneCode, c.zoneCode);
  EXPECT_EQ(controller.filePath, std::string("Localization/LanguagePackages/") + c.langCode);
  EXPECT_EQ(controller.FontData().CurrentFont(), c.font);
  EXPECT_EQ(controller.FontData().IsRightToLeft(), c.rightToLeft);
  EXPECT_TRUE(controller.CompletedLocalizationPackage());
  EXPECT_EQ(LocalizationController::LanguagePackage["LOADING"], c.loading);
}

// Language and region are settled apart. Swedish has no package here, so sv with SE gives English
// texts but keeps the zone SE. A locale without a region is read as en and US as a whole, so "de"
// alone gives English, yet an override of "ar" still wins and only the zone becomes US. The
// override's case does not matter: "DE" finds de. Traditional Chinese shares the zh package and
// its simplified font.
INSTANTIATE_TEST_SUITE_P(
    Devices, LanguageChoiceCases,
    ::testing::Values(
        LanguageCase{"TraditionalChinese",
                     {"zh", "TW", "Hant"},
                     "",
                     "zh",
                     "TW",
                     "NotoSansSimplifiedChinese",
                     false,
                     "加载中..."},
        LanguageCase{"Arabic", {"ar", "SA", ""}, "", "ar", "SA", "NotoSansArabic", true, "جارٍ التحميل..."},
        LanguageCase{"HindiIsNotTranslated", {"hi", "IN", ""}, "", "en", "IN", "BowlByOne", false, "Loading..."},
        LanguageCase{"NoRegionReadsAsUnitedStates", {"de", "", ""}, "", "en", "US", "BowlByOne", false, "Loading..."},
        LanguageCase{"LanguageOptionWins", {"en", "GB", ""}, "DE", "de", "GB", "BowlByOne", false, "Lädt..."},
        LanguageCase{
            "LanguageOptionWithoutRegion", {"", "", ""}, "ar", "ar", "US", "NotoSansArabic", true, "جارٍ التحميل..."},
        LanguageCase{"MissingPackageGivesEnglish", {"sv", "SE", ""}, "", "en", "SE", "BowlByOne", false, "Loading..."},
        LanguageCase{
            "UnknownLanguageOptionGivesEnglish", {"en", "US", ""}, "xx", "en", "US", "BowlByOne", false, "Loading..."},
        LanguageCase{"OptionCannotLeaveThePackageFolder",
                     {"en", "US", ""},
                     "../../de",
                     "en",
                     "US",
                     "BowlByOne",
                     false,
                     "Loading..."}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(LanguageChoiceTest, PackageThatDoesNotParseFallsBackToEnglish) {
  // The object is cut off after the comma, so the package exists but does not parse. Language,
  // font and texts must all move to English together, or one language's texts would appear in the
  // other's font.
  WritePackage("fr", R"({"LOADING": "Chargement...", )");
  SetLocale("fr", "FR");
  LogCapture log;

  auto& controller = CreateController();

  EXPECT_EQ(controller.langCode, "en");
  EXPECT_EQ(controller.FontData().CurrentFont(), "BowlByOne");
  EXPECT_EQ(LocalizationController::LanguagePackage["LOADING"], "Loading...");
  EXPECT_TRUE(log.Contains("Localization/LanguagePackages/fr: not valid JSON"));
}

TEST_F(LanguageChoiceTest, PackageOfALanguageWithoutFontFallsBackToEnglish) {
  // A package the font table knows nothing of is never shown with a guessed font.
  WritePackage("xx", R"({"LOADING": "Xxx"})");
  SetLocale("en", "US");
  LocalizationController::SetLanguageOverride("xx");

  auto& controller = CreateController();

  EXPECT_EQ(controller.langCode, "en");
  EXPECT_EQ(controller.FontData().CurrentFont(), "BowlByOne");
  EXPECT_EQ(LocalizationController::LanguagePackage["LOADING"], "Loading...");
}

// Uses the base fixture directly, because the derived ones write packages. Even the English
// fallback is absent here, and the completed flag must be set all the same so that nothing waiting
// for it hangs.
TEST_F(LocalizationFixture, WithoutAnyPackageEveryTextIsNullAndLoadingStillCompletes) {
  LogCapture log;
  auto& controller = CreateController();

  EXPECT_TRUE(controller.CompletedLocalizationPackage());
  EXPECT_EQ(LocalizationController::LanguagePackage["LOADING"], "null");
  EXPECT_TRUE(log.Contains("the English language package is missing"));
}

// Package and Instance are static and outlast any controller. They have to be cleared at its end,
// or the next scene or test would start with the old texts and a dangling pointer.
TEST_F(LanguageChoiceTest, PackageIsEmptyBeforeAndAfterTheControllerLives) {
  EXPECT_EQ(LocalizationController::LanguagePackage["LOADING"], "null");
  auto& controller = CreateController();
  EXPECT_EQ(LocalizationController::LanguagePackage["LOADING"], "Loading...");

  engine_.Destroy(controller.gameObject());
  RunFrames(1);
  EXPECT_EQ(LocalizationController::Instance, nullptr);
  EXPECT_EQ(LocalizationController::LanguagePackage["LOADING"], "null");
}

class FontLoadingTest : public LocalizationFixture {
 protected:
  void SetUp() override {
    LocalizationFixture::SetUp();
    WritePackage("en", kEnglish);
    WritePackage("ar", R"({"LOADING": "جارٍ التحميل..."})");
    SetLocale("ar", "EG");
  }
};

// No frame runs between creating the controller and the first checks, so they see the state in
// which the package is ready and the font is not.
TEST_F(FontLoadingTest, FontAndStylesLoadInTheBackground) {
  WriteAllStyles("NotoSansArabic");
  auto& controller = CreateController();

  // The package is there at once; the font only after frames have passed.
  EXPECT_TRUE(controller.CompletedLocalizationPackage());
  EXPECT_FALSE(controller.CompletedFontLoading());
  EXPECT_FALSE(controller.FontData().FontAsset);

  RunUntilFontsLoaded(controller);
  const FontDataModel& font = controller.FontData();
  ASSERT_TRUE(font.FontAsset);
  EXPECT_EQ(font.FontAsset->name, "NotoSansArabic");
  EXPECT_EQ(font.FontAsset->asset.regular, "TestSans-Regular.ttf");
  ASSERT_EQ(font.FontMaterials.size(), 11u);
  // The fixture gives style n the size 10 + n, so Type4 must show 14 and Type11 21. A style filed
  // under the wrong name would show up here.
  EXPECT_FLOAT_EQ(font.FontMaterials.at("Type4").style.size, 14);
  EXPECT_FLOAT_EQ(font.FontMaterials.at("Type11").style.size, 21);
  EXPECT_EQ(font.FontMaterials.at("Type4").name, "Type4");
}

// Types 1 and 2 are good, Type3 has a size that is no number, and Types 4 to 11 have no file. Two
// styles therefore remain, and the font itself is kept despite the failures.
TEST_F(FontLoadingTest, MissingOrBrokenResourcesAreReportedAndSkipped) {
  WriteFont("NotoSansArabic", {1, 2});
  WriteAsset("Localization/Fonts/NotoSansArabic/Materials/Type3.json", R"({"size": "big"})");
  // Installed before the controller, so that messages written while it is being created are caught
  // too.
  LogCapture log;
  auto& controller = CreateController();
  RunUntilFontsLoaded(controller);

  const FontDataModel& font = controller.FontData();
  EXPECT_TRUE(font.FontAsset);
  EXPECT_EQ(font.FontMaterials.size(), 2u);
  EXPECT_TRUE(log.Contains("Localization/Fonts/NotoSansArabic/Materials/Type3: /size: expected a number"));
  EXPECT_TRUE(log.Contains("Localization/Fonts/NotoSansArabic/Materials/Type4: no such style"));
}

TEST_F(FontLoadingTest, MissingFontResourceLeavesNoFont) {
  LogCapture log;
  auto& controller = CreateController();
  RunUntilFontsLoaded(controller);

  EXPECT_FALSE(controller.FontData().FontAsset);
  EXPECT_TRUE(log.Contains("Localization/Fonts/NotoSansArabic/FontAsset: no font resource"));
}

}  // namespace
}  // namespace pizzeria

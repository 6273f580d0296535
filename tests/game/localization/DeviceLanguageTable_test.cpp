/*
 * Checks the path from the locale a device reports to the language package and its font. A locale
 * string is parsed, mapped to a SystemLanguage and then to a package code, and that code must have
 * a row in the font table.
 */
#include "game/localization/DeviceLanguageTable.h"

#include <gtest/gtest.h>

#include "game/localization/FontTable.h"

namespace pizzeria {
namespace {

struct LocaleCase {
  const char* locale;  // as the device names it
  SystemLanguage language;
  const char* code;
};

class DeviceLocales : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(DeviceLocales, MapToTheirPackageCode) {
  const auto locale = engine::DeviceFacts::Locale::Parse(GetParam().locale);
  const SystemLanguage language = DeviceLanguageTable::SystemLanguageOf(locale);
  EXPECT_EQ(language, GetParam().language);
  EXPECT_EQ(DeviceLanguageTable::setLangISOCode(language), GetParam().code);
}

// Both separators and trailing parts such as ".UTF-8" or "@latin" are accepted. For Chinese the
// script or the region decides between traditional and simplified, yet all three variants share
// "zh". Hindi is recognised but reads the English package, as unknown locales do.
INSTANTIATE_TEST_SUITE_P(
    Locales, DeviceLocales,
    ::testing::Values(
        LocaleCase{"zh-Hant-TW", SystemLanguage::ChineseTraditional, "zh"},
        LocaleCase{"zh_HK", SystemLanguage::ChineseTraditional, "zh"},
        LocaleCase{"zh-Hans", SystemLanguage::ChineseSimplified, "zh"},
        LocaleCase{"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "zh"},
        LocaleCase{"zh", SystemLanguage::Chinese, "zh"}, LocaleCase{"ar_EG", SystemLanguage::Arabic, "ar"},
        LocaleCase{"he-IL", SystemLanguage::Hebrew, "he"}, LocaleCase{"iw_IL", SystemLanguage::Hebrew, "he"},
        LocaleCase{"in_ID", SystemLanguage::Indonesian, "id"}, LocaleCase{"nb_NO", SystemLanguage::Norwegian, "no"},
        LocaleCase{"nn", SystemLanguage::Norwegian, "no"}, LocaleCase{"hr_HR", SystemLanguage::SerboCroatian, "sr"},
        LocaleCase{"sr_RS@latin", SystemLanguage::SerboCroatian, "sr"},
        LocaleCase{"pt-BR", SystemLanguage::Portuguese, "pt"}, LocaleCase{"el_GR", SystemLanguage::Greek, "el"},
        LocaleCase{"uk_UA", SystemLanguage::Ukrainian, "uk"}, LocaleCase{"hi_IN", SystemLanguage::Hindi, "en"},
        LocaleCase{"sw_KE", SystemLanguage::Unknown, "en"}, LocaleCase{"C", SystemLanguage::Unknown, "en"}),
    [](const auto& test) {
      std::string name;
      // Test names may hold only letters, digits and underscores, so "zh_CN.UTF-8" becomes
      // "zh_CN_UTF_8". Names must also be unique: adding "zh-HK" beside "zh_HK" would clash. The
      // cast is needed because isalnum is undefined for negative values.
      for (char c : std::string(test.param.locale)) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(DeviceLanguageTable, EveryKnownLanguageHasAFont) {
  // A code without a font row would quietly turn the language into English.
  const auto fonts = FontTable::Languages();
  // Relies on Unknown being the last value and on the values running from 0 without gaps; a
  // language placed after Unknown would not be checked.
  for (int i = 0; i <= static_cast<int>(SystemLanguage::Unknown); ++i) {
    const std::string code = DeviceLanguageTable::setLangISOCode(static_cast<SystemLanguage>(i));
    EXPECT_TRUE(fonts.contains(code)) << "language " << i << " reads the package \"" << code << "\"";
  }
}

TEST(FontTable, OnlyArabicAndHebrewAreRightToLeft) {
  for (const auto& [code, entry] : FontTable::Languages()) {
    // Holds in both directions: the two codes must be marked, and no other may be.
    EXPECT_EQ(entry.isRightToLeft, code == "ar" || code == "he") << code;
  }
}

}  // namespace
}  // namespace pizzeria

/*
 * Turns a device locale into a language and a language into the code of its text package, using
 * two constant tables. The two lookups are meant to be chained: SystemLanguageOf first resolves
 * Chinese by script and region, then aliases, then the package codes, and setLangISOCode searches
 * the package codes the other way round. Codes are compared exactly, so they must arrive in lower
 * case. A language may be recognised and still have no package code: "hi" gives Hindi, which then
 * reads the "en" package.
 */
#include "game/localization/DeviceLanguageTable.h"

#include <string_view>
#include <utility>

namespace pizzeria {
namespace {

// One row serves both directions. Languages are unique here but codes are not, since three Chinese
// rows share "zh"; a search by code therefore stops at the first of them.
struct LanguageCode {
  SystemLanguage language;
  std::string_view code;
};

// The package code of every language the game knows.
constexpr LanguageCode kPackageCodes[] = {
    {SystemLanguage::Afrikaans, "af"},
    {SystemLanguage::Arabic, "ar"},
    {SystemLanguage::Basque, "eu"},
    {SystemLanguage::Belarusian, "be"},
    {SystemLanguage::Bulgarian, "bg"},
    {SystemLanguage::Catalan, "ca"},
    {SystemLanguage::Chinese, "zh"},
    {SystemLanguage::Czech, "cs"},
    {SystemLanguage::Danish, "da"},
    {SystemLanguage::Dutch, "nl"},
    {SystemLanguage::English, "en"},
    {SystemLanguage::Estonian, "et"},
    {SystemLanguage::Faroese, "fo"},
    {SystemLanguage::Finnish, "fi"},
    {SystemLanguage::French, "fr"},
    {SystemLanguage::German, "de"},
    {SystemLanguage::Greek, "el"},
    {SystemLanguage::Hebrew, "he"},
    {SystemLanguage::Hungarian, "hu"},
    {SystemLanguage::Icelandic, "is"},
    {SystemLanguage::Indonesian, "id"},
    {SystemLanguage::Italian, "it"},
    {SystemLanguage::Japanese, "ja"},
    {SystemLanguage::Korean, "ko"},
    {SystemLanguage::Latvian, "lv"},
    {SystemLanguage::Lithuanian, "lt"},
    {SystemLanguage::Norwegian, "no"},
    {SystemLanguage::Polish, "pl"},
    {SystemLanguage::Portuguese, "pt"},
    {SystemLanguage::Romanian, "ro"},
    {SystemLanguage::Russian, "ru"},
    {SystemLanguage::SerboCroatian, "sr"},
    {SystemLanguage::Slovak, "sk"},
    {SystemLanguage::Slovenian, "sl"},
    {SystemLanguage::Spanish, "es"},
    {SystemLanguage::Swedish, "sv"},
    {SystemLanguage::Thai, "th"},
    {SystemLanguage::Turkish, "tr"},
    {SystemLanguage::Ukrainian, "uk"},
    {SystemLanguage::Vietnamese, "vi"},
    {SystemLanguage::ChineseSimplified, "zh"},
    {SystemLanguage::ChineseTraditional, "zh"},
};

// ISO 639 codes of device locales that name a language differently from its
// package code: older codes, and the languages a device reports under one name.
constexpr std::pair<std::string_view, SystemLanguage> kLocaleAliases[] = {
    {"iw", SystemLanguage::Hebrew},        {"in", SystemLanguage::Indonesian},    {"nb", SystemLanguage::Norwegian},
    {"nn", SystemLanguage::Norwegian},     {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian},
    {"sh", SystemLanguage::SerboCroatian}, {"hi", SystemLanguage::Hindi},
};

// The script outranks the region, because it names the writing directly: "Hans" with region "TW"
// is Simplified. The region is consulted only when the script is neither "Hant" nor "Hans", and a
// locale that settles neither stays plain Chinese.
SystemLanguage ChineseOf(const engine::DeviceFacts::Locale& locale) {
  if (locale.script == "Hant") return SystemLanguage::ChineseTraditional;
  if (locale.script == "Hans") return SystemLanguage::ChineseSimplified;
  const std::string& region = locale.region;
  if (region == "TW" || region == "HK" || region == "MO") return SystemLanguage::ChineseTraditional;
  if (region == "CN" || region == "SG") return SystemLanguage::ChineseSimplified;
  return SystemLanguage::Chinese;
}

}  // namespace

SystemLanguage DeviceLanguageTable::SystemLanguageOf(const engine::DeviceFacts::Locale& locale) {
  const std::string& language = locale.language;
  // Chinese has to be caught before the table search, which would match the first "zh" row and
  // return plain Chinese for every script and region.
  if (language == "zh") return ChineseOf(locale);
  // Aliases cover codes absent from the package table: "hr" becomes SerboCroatian here, and
  // setLangISOCode then gives "sr".
  for (const auto& [alias, aliased] : kLocaleAliases) {
    if (language == alias) return aliased;
  }
  for (const auto& [known, code] : kPackageCodes) {
    if (language == code) return known;
  }
  return SystemLanguage::Unknown;
}

std::string DeviceLanguageTable::setLangISOCode(SystemLanguage language) {
  for (const auto& [known, code] : kPackageCodes) {
    if (language == known) return std::string(code);
  }
  // Unknown and Hindi have no row and end here, so the caller gets a usable code for any language.
  return "en";
}

}  // namespace pizzeria

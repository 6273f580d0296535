// Checks the language packages, fonts and styles that ship in the game's assets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/localization/FontTable.h"
#include "game/localization/LanguageModel.h"
#include "game/localization/LocalizationController.h"
#include "game/localization/TextFont.h"
#include "game/localization/TextMaterial.h"

namespace pizzeria {
namespace {

namespace fs = std::filesystem;

// The path is set by the build and leads to the real assets, not to a scratch folder.
const fs::path kAssets = PIZZERIA_SOURCE_ASSETS;

// A file that cannot be opened gives an empty text. That is no valid JSON, so a missing file shows
// up as a failed parse in the tests below.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The search goes on three characters after each hit, so matches do not overlap: "****" counts as
// one placeholder and "******" as two.
int CountPlaceholders(const std::string& text) {
  int count = 0;
  for (auto at = text.find("***"); at != std::string::npos; at = text.find("***", at + 3)) ++count;
  return count;
}

// The file name without its extension is the language code, so de.json is filed under "de". A
// package that does not parse fails the test and is left out, while the others are still returned
// for checking.
std::map<std::string, LanguageModel> ShippedPackages() {
  std::map<std::string, LanguageModel> packages;
  for (const auto& entry : fs::directory_iterator(kAssets / "Localization/LanguagePackages")) {
    const std::string code = entry.path().stem().string();
    std::string error;
    auto model = LanguageModel::Parse(ReadFile(entry.path()), entry.path().string(), error);
    EXPECT_TRUE(model) << error;
    if (model) packages.emplace(code, std::move(*model));
  }
  return packages;
}

// The list is a minimum. Further packages may ship, provided the font table knows their code.
TEST(ShippedPackages, CoverTheGamesLanguages) {
  const auto packages = ShippedPackages();
  for (const char* code : {"en", "de", "fr", "es", "it", "pt", "nl", "pl", "tr", "ru", "uk",
                           "el", "ar", "he", "zh", "ja", "ko", "th", "vi", "id", "sv", "cs"}) {
    EXPECT_TRUE(packages.contains(code)) << "no package for " << code;
  }
  // A package whose code has no font is never shown.
  const auto fonts = FontTable::Languages();
  for (const auto& [code, package] : packages) EXPECT_TRUE(fonts.contains(code)) << code;
}

TEST(ShippedPackages, GiveEveryKeyATextAndKeepEveryPlaceholder) {
  const auto packages = ShippedPackages();
  ASSERT_TRUE(packages.contains("en"));
  const LanguageModel& english = packages.at("en");
  for (const auto& [code, package] : packages) {
    for (const auto& key : LanguageModel::Keys()) {
      const auto& text = package.*(key.member);
      // Stops the test here, because the lines below dereference the text.
      ASSERT_TRUE(text) << code << " has no " << key.name;
      EXPECT_FALSE(text->empty()) << code << " gives " << key.name << " an empty text";
      // Only the number of placeholders is compared with the English text, not their position,
      // since word order differs between languages.
      EXPECT_EQ(CountPlaceholders(*text), CountPlaceholders(*(english.*(key.member))))
          << code << " " << key.name << ": \"" << *text << "\"";
    }
  }
}

// Several languages can share a font, so the names are gathered in a set first and each font is
// checked once.
TEST(ShippedFonts, EveryFontOfTheTableHasItsResourceAndElevenStyles) {
  std::set<std::string> fontNames;
  for (const auto& [code, entry] : FontTable::Languages()) fontNames.insert(entry.fontName);
  for (const std::string& fontName : fontNames) {
    const fs::path folder = kAssets / "Localization/Fonts" / fontName;
    std::string error;
    // The asset path goes in as the name for error messages; the content comes from the file read
    // here.
    const auto font = TextFont::Parse(ReadFile(folder / "FontAsset.json"), fontName,
                                      LocalizationController::FontAssetPath(fontName), error);
    EXPECT_TRUE(font) << error;
    if (font) {
      EXPECT_FALSE(font->asset.fallbacks.empty()) << fontName << " has nothing for digits and Latin it lacks";
    }
    // The style names come from the font table, so a style added there needs a file in every
    // font's folder.
    for (const std::string& style : FontTable::MaterialNames()) {
      const auto material = TextMaterial::Parse(ReadFile(folder / "Materials" / (style + ".json")), style,
                                                LocalizationController::MaterialPath(fontName, style), error);
      EXPECT_TRUE(material) << error;
    }
  }
}

}  // namespace
}  // namespace pizzeria

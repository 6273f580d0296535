#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/device/DeviceFacts.h"
#include "engine/scene/FieldRegistry.h"
#include "game/localization/FontDataModel.h"
#include "game/localization/FontTable.h"
#include "game/localization/LanguageModel.h"

namespace pizzeria {

// Chooses the language at creation, loads its package into LanguagePackage at
// once, then loads the language's font and its eleven styles in the background.
// Lives in the start scene for the whole run.
class LocalizationController : public engine::Component {
 public:
  static constexpr const char* kPackageFolder = "Localization/LanguagePackages/";
  static constexpr const char* kFontFolder = "Localization/Fonts/";
  static constexpr const char* kFallbackLanguage = "en";

  LocalizationController();

  static LocalizationController* Instance;
  // The loaded package; without texts (every lookup "null") before loading.
  static LanguageModel LanguagePackage;
  // The loaded package's text of a key ("null" for a key it has no text for); the
  // key itself when the lookup fails.
  static std::string Localized(std::string_view key);

  // A language code that wins over the device's (the --lang option); empty: none.
  // Read when a controller is created.
  static void SetLanguageOverride(std::string code);
  static const std::string& languageOverride();

  std::string filePath;  // the package's resource path
  std::string langCode;  // the chosen two-letter language code
  std::string zoneCode;  // the device region's code

  const FontDataModel& FontData() const { return _fontData; }
  bool CompletedFontLoading() const { return _completedFontLoading; }
  bool CompletedLocalizationPackage() const { return _completedLocalizationPackage; }

  static std::string FontAssetPath(const std::string& fontName);
  static std::string MaterialPath(const std::string& fontName, const std::string& materialName);

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<LocalizationController>& t);

 private:
  void ChooseLanguage(const engine::DeviceFacts::Locale& locale);
  void LoadPackage();
  bool TryLoadPackage(const std::string& text, const std::string& source);
  void LoadFallbackPackage();
  engine::Routine LoadFonts();

  FontDataModel _fontData{"", false};
  bool _completedFontLoading = false;
  bool _completedLocalizationPackage = false;
  std::map<std::string, FontTable::Entry> _fontList;
  std::vector<std::string> _fontMaterialNameList;
};

}  // namespace pizzeria

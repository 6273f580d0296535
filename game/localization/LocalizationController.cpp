/*
 * Chooses the game's language, loads its texts and then its font and styles. Awake runs the steps
 * in a fixed order: the locale or override gives the code, the code gives the package path,
 * LoadPackage settles texts and font choice, and the LoadFonts coroutine loads that font over
 * later frames. Any failure with the package leads back to English, while a failure with the font
 * or a style leaves labels as they are. The texts are static, so Localized works without an
 * instance.
 */
#include "game/localization/LocalizationController.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/scene/Resources.h"
#include "game/localization/DeviceLanguageTable.h"

namespace pizzeria {
namespace {

// A function-local static is created on first use, so an override can be set before any controller
// exists.
std::string& LanguageOverrideCode() {
  static std::string code;
  return code;
}

constexpr double kFontPollSeconds = 0.1;

}  // namespace

LocalizationController* LocalizationController::Instance = nullptr;
LanguageModel LocalizationController::LanguagePackage;

// An unknown key does not throw, it yields "null"; the key itself comes back only when the lookup
// raises an exception.
std::string LocalizationController::Localized(std::string_view key) {
  try {
    return LanguagePackage[key];
  } catch (const std::exception& e) {
    engine::Log::Warning("The text of \"" + std::string(key) + "\" could not be looked up: " + e.what());
    return std::string(key);
  }
}

LocalizationController::LocalizationController()
    : _fontList(FontTable::Languages()), _fontMaterialNameList(FontTable::MaterialNames()) {}

// Has effect when a controller next runs ChooseLanguage, not on a language already loaded. An
// empty code removes the override. The cast to unsigned char is needed because tolower is
// undefined for negative char values.
void LocalizationController::SetLanguageOverride(std::string code) {
  for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  LanguageOverrideCode() = std::move(code);
}

const std::string& LocalizationController::languageOverride() { return LanguageOverrideCode(); }

std::string LocalizationController::FontAssetPath(const std::string& fontName) {
  return kFontFolder + fontName + "/FontAsset";
}

std::string LocalizationController::MaterialPath(const std::string& fontName, const std::string& materialName) {
  return kFontFolder + fontName + "/Materials/" + materialName;
}

void LocalizationController::Awake() {
  Instance = this;
  ChooseLanguage(engine().System<engine::DeviceFactsSystem>().facts().locale());
  filePath = kPackageFolder + langCode;
  LoadPackage();
  // Must follow LoadPackage, which may still switch to English and with it change the font to
  // load.
  StartCoroutine(LoadFonts());
}

void LocalizationController::OnDestroy() {
  // A later controller may have taken over Instance and the shared texts; the older one must not
  // clear them when it is destroyed.
  if (Instance != this) return;
  Instance = nullptr;
  LanguagePackage = LanguageModel{};
}

// A locale of "fr" with no region gives "en" and "US"; "fr" with "CA" gives "fr" and "CA".
void LocalizationController::ChooseLanguage(const engine::DeviceFacts::Locale& locale) {
  langCode = DeviceLanguageTable::setLangISOCode(DeviceLanguageTable::SystemLanguageOf(locale));
  zoneCode = locale.region;
  if (zoneCode.empty()) {
    // A device that names no region is read as an English (US) one.
    langCode = kFallbackLanguage;
    zoneCode = "US";
  }
  // Applied last so that it also beats the missing-region rule. The code is not checked here: one
  // without a package or font ends in English through LoadPackage.
  if (!languageOverride().empty()) langCode = languageOverride();
}

// Falls back in two stages: a missing package is replaced by the English one, and if that is
// missing too, or the text found cannot be used, LoadFallbackPackage starts over with English.
void LocalizationController::LoadPackage() {
  const auto& resources = engine().System<engine::Resources>();
  auto text = resources.LoadText(filePath);
  if (!text) {
    engine::Log::Warning(filePath + ": no language package of that name; the game is shown in English");
    langCode = kFallbackLanguage;
    filePath = kPackageFolder + langCode;
    text = resources.LoadText(filePath);
  }
  if (!text || !TryLoadPackage(*text, filePath)) LoadFallbackPackage();
  // Set on every outcome, so it says that loading has ended, not that texts were found.
  _completedLocalizationPackage = true;
}

bool LocalizationController::TryLoadPackage(const std::string& text, const std::string& source) {
  const auto font = _fontList.find(langCode);
  if (font == _fontList.end()) {
    engine::Log::Warning(source + ": no font is known for the language \"" + langCode +
                         "\"; the game is shown in English");
    return false;
  }
  // Set before the text is parsed, so after a failure the font still belongs to the rejected
  // language. The caller has to run LoadFallbackPackage, which replaces it.
  _fontData = FontDataModel(font->second.fontName, font->second.isRightToLeft);
  std::string error;
  auto package = LanguageModel::Parse(text, source, error);
  if (!package) {
    engine::Log::Warning(error + "; the game is shown in English");
    return false;
  }
  // Replaced only after a successful parse, so a rejected package leaves the shared texts
  // unchanged.
  LanguagePackage = std::move(*package);
  return true;
}

void LocalizationController::LoadFallbackPackage() {
  langCode = kFallbackLanguage;
  filePath = kPackageFolder + langCode;
  // at() throws when the code is absent, so FontTable must keep an entry for kFallbackLanguage.
  const auto& english = _fontList.at(kFallbackLanguage);
  _fontData = FontDataModel(english.fontName, english.isRightToLeft);
  // Cleared first, so that if English cannot be read either, lookups give "null" rather than texts
  // left from an earlier package.
  LanguagePackage = LanguageModel{};
  const auto text = engine().System<engine::Resources>().LoadText(filePath);
  if (!text) {
    engine::Log::Error(filePath + ": the English language package is missing; every text shows \"null\"");
    return;
  }
  std::string error;
  if (auto package = LanguageModel::Parse(*text, filePath, error)) {
    LanguagePackage = std::move(*package);
  } else {
    engine::Log::Error(error + "; every text shows \"null\"");
  }
}

engine::Routine LocalizationController::LoadFonts() {
  auto& resources = engine().System<engine::Resources>();
  // A copy, so the name stays the same across the suspensions below and every path refers to one
  // font.
  const std::string fontName = _fontData.CurrentFont();

  const std::string fontPath = FontAssetPath(fontName);
  const auto fontRequest = resources.LoadAsync(fontPath);
  while (!fontRequest->isDone()) co_await engine::WaitForSeconds(kFontPollSeconds);
  if (!fontRequest->found()) {
    engine::Log::Warning(fontPath + ": no font resource; labels keep their own fonts");
  } else {
    std::string error;
    if (auto font = TextFont::Parse(fontRequest->text(), fontName, fontPath, error)) {
      _fontData.FontAsset = std::move(*font);
    } else {
      engine::Log::Warning(error + "; labels keep their own fonts");
    }
  }

  // Styles are loaded one after another, each request waiting for the previous one to finish. They
  // are loaded even if the font failed, though FontMaterialUploader ignores them without a font.
  for (const std::string& materialName : _fontMaterialNameList) {
    const std::string materialPath = MaterialPath(fontName, materialName);
    const auto request = resources.LoadAsync(materialPath);
    while (!request->isDone()) co_await engine::NextFrame();
    if (!request->found()) {
      engine::Log::Warning(materialPath + ": no such style; labels of that style keep their look");
      continue;
    }
    std::string error;
    if (auto material = TextMaterial::Parse(request->text(), materialName, materialPath, error)) {
      // Stored under the plain style name, such as "Type3", which is what a label looks up
      // whatever the font.
      _fontData.FontMaterials.insert_or_assign(materialName, std::move(*material));
    } else {
      engine::Log::Warning(error + "; labels of that style keep their look");
    }
  }
  // Set last and also after failures: labels poll this flag, so setting it earlier would let them
  // miss styles, and skipping it would keep them waiting.
  _completedFontLoading = true;
}

void LocalizationController::RegisterFields(engine::FieldTable<LocalizationController>&) {}

ENGINE_REGISTER_COMPONENT(LocalizationController)

}  // namespace pizzeria

#include "game/ui/UIManager.h"

#include <cmath>
#include <cstdio>

#include "game/localization/LocalizationController.h"

namespace pizzeria {

UIManager* UIManager::Instance = nullptr;

std::string UIManager::FormatCoinCount(std::int64_t coinCount) {
  if (coinCount < 1000) return std::to_string(coinCount);
  float divisor = 100.0f;
  char suffix = 'K';
  if (coinCount >= 1'000'000'000) {
    divisor = 100'000'000.0f;
    suffix = 'B';
  } else if (coinCount >= 1'000'000) {
    divisor = 100'000.0f;
    suffix = 'M';
  }
  // Single precision on purpose: values just below a range's top come out as the
  // next whole unit of that range (999,999,999 is "1000M").
  const float tenths = std::floor(static_cast<float>(coinCount) / divisor);
  const float value = tenths / 10.0f;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text = buffer;
  // "0.##": at most two decimals, no trailing zeros, no lone point.
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + suffix;
}

void UIManager::MissingTextHandler(int /*pValue*/, PlayerCoinUpdateOption /*pCoiUpdateOption*/) {}

void UIManager::LevelProgressSliderHandler(std::optional<LevelDictionary> /*pLevelData*/) {}

void UIManager::AdModalHandler(const std::string& /*pImage*/, const std::string& /*pTitleLocalizationKey*/,
                               const std::string& /*pDefinitionLocalizationKey*/, AdType /*pAdType*/,
                               const std::string& /*pAdName*/, AdCallbacks /*pAdCallbacks*/,
                               std::function<void()> /*pNoThanksCallback*/, const std::string& /*rewardValue*/,
                               const std::string& /*pClaimButtonLocalizationKey*/,
                               const std::string& /*pNoThanksButtonLocalizationKey*/) {}

void UIManager::AdModalHandler(const std::string& /*pImage*/, const std::string& /*pTitleLocalizationKey*/,
                               const std::string& /*pDefinitionLocalizationKey*/,
                               std::function<void()> /*buttonCallback*/, std::function<void()> /*pNoThanksCallback*/,
                               const std::string& /*rewardValue*/, const std::string& /*pClaimButtonLocalizationKey*/,
                               const std::string& /*pNoThanksButtonLocalizationKey*/) {}

void UIManager::ResetAdModal() {}

void UIManager::Awake() { Instance = this; }

void UIManager::Start() {
  // Every label gets the text of its key; a missing label is skipped.
  for (const LocalizationTextModel& entry : textsToBeLocalized) {
    if (engine::Text* label = entry.text.get()) {
      label->SetText(LocalizationController::LanguagePackage[entry.localizationKey]);
    }
  }
}

void UIManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void UIManager::RegisterFields(engine::FieldTable<UIManager>& t) {
  t.Field("playerMoneyBar", &UIManager::playerMoneyBar);
  t.Field("textsToBeLocalized", &UIManager::textsToBeLocalized);
}

ENGINE_REGISTER_COMPONENT(UIManager)

}  // namespace pizzeria

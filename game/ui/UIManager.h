#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <functional>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"
#include "game/level/PlayerCoinUpdateOption.h"
#include "game/persistence/LevelModel.h"
#include "game/ui/HudBarModel.h"
#include "game/ui/LocalizationTextModel.h"

namespace pizzeria {

// The user interface of a shop scene: the head-up display with the coin bar and
// the floating coin amounts, the buttons and the modals.
class UIManager : public engine::Component {
 public:
  // The interface of the scene being played; none outside a shop.
  static UIManager* Instance;

  // The coin bar; the level manager writes its text at every coin change.
  HudBarModel playerMoneyBar;
  // Labels whose text is set from a localization key before the first frame.
  std::vector<LocalizationTextModel> textsToBeLocalized;

  // The one coin-text rule of the game: plain digits below 1,000, then the value
  // cut down (never rounded up) to one decimal with K, M or B.
  static std::string FormatCoinCount(std::int64_t coinCount);

  // The operations below are virtual so that a stand-in interface (tests, tools)
  // can take the scene's place.

  // One floating "+" or "-" amount for a coin change, with the value as the
  // change's caller passed it.
  virtual void MissingTextHandler(int pValue, PlayerCoinUpdateOption pCoiUpdateOption);
  // (Re)starts the shop's progress slider; with level data just saved, or none to
  // read them from the save file.
  virtual void LevelProgressSliderHandler(std::optional<LevelDictionary> pLevelData);

  // The reward offer: a picture (a sprite path), a title and a text, a claim button that shows the
  // named rewarded advertisement and a refusal button. An empty callback does nothing.
  virtual void AdModalHandler(const std::string& pImage, const std::string& pTitleLocalizationKey,
                              const std::string& pDefinitionLocalizationKey, AdType pAdType, const std::string& pAdName,
                              AdCallbacks pAdCallbacks, std::function<void()> pNoThanksCallback,
                              const std::string& rewardValue, const std::string& pClaimButtonLocalizationKey,
                              const std::string& pNoThanksButtonLocalizationKey);
  // The same offer whose claim button runs an action instead of an advertisement.
  virtual void AdModalHandler(const std::string& pImage, const std::string& pTitleLocalizationKey,
                              const std::string& pDefinitionLocalizationKey, std::function<void()> buttonCallback,
                              std::function<void()> pNoThanksCallback, const std::string& rewardValue,
                              const std::string& pClaimButtonLocalizationKey,
                              const std::string& pNoThanksButtonLocalizationKey);
  // Closes the reward offer.
  virtual void ResetAdModal();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<UIManager>& t);
};

}  // namespace pizzeria

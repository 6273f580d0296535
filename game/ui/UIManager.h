#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"
#include "game/level/FeatureUpgradeLevelCostEarningModel.h"
#include "game/level/PlayerCoinUpdateOption.h"
#include "game/level/UpgradeModalOptions.h"
#include "game/persistence/GameData.h"
#include "game/persistence/LevelModel.h"
#include "game/ui/AdModalModel.h"
#include "game/ui/ButtonCallbackOptions.h"
#include "game/ui/ButtonModel.h"
#include "game/ui/HudBarModel.h"
#include "game/ui/LevelLogoModel.h"
#include "game/ui/LevelMapInfoModalModel.h"
#include "game/ui/LevelMapScreenModel.h"
#include "game/ui/LocalizationTextModel.h"
#include "game/ui/OfflineRewardModalModel.h"
#include "game/ui/SettingsModalModel.h"
#include "game/ui/UpgradeModalDisplayOptions.h"
#include "game/ui/UpgradeModalModel.h"
#include "game/ui/UpgradeModalRows.h"

namespace pizzeria {

class AudioController;
class GameManager;
class LevelManager;

// The user interface of a shop scene: the head-up display with the coin bar and
// the floating coin amounts, the HUD buttons and what each opens, the safe-area
// inset and the modals (hidden until something opens them).
class UIManager : public engine::Component {
 public:
  // The interface of the scene being played; none outside a shop.
  static UIManager* Instance;

  // Scene values, in the designers' order.
  std::vector<LevelLogoModel> levelLogos;
  std::string comingLevelLogo;
  engine::Handle<GameManager> gameManager;
  // Unset in a HUD built from a template: the scene's level manager is taken instead.
  engine::Handle<LevelManager> levelManager;
  // The coin bar; the level manager writes its text at every coin change.
  HudBarModel playerMoneyBar;
  // The HUD's full-screen rectangle; its top edge moves down by the safe-area inset.
  engine::Handle<engine::GameObject> mainScreen;
  LevelMapScreenModel levelMapScreen;
  SettingsModalModel settingsModal;
  UpgradeModalModel playerUpgradeModal;
  UpgradeModalModel staffUpgradeModal;
  LevelMapInfoModalModel levelMapInfoModal;
  AdModalModel admodal;
  OfflineRewardModalModel offlineRewardModal;
  std::vector<ButtonModel> buttons;
  // Labels whose text is set from a localization key before the first frame.
  std::vector<LocalizationTextModel> textsToBeLocalized;
  std::string upgradeModalLevelActiveImage;
  std::string upgradeModalLevelPassiveImage;
  std::string levelMapModalLevelActiveImage;
  std::string levelMapModalLevelPassiveImage;
  // A hidden object that every floating coin amount is copied from; its animation
  // ends by destroying the copy.
  engine::Handle<engine::GameObject> missingTextTemplate;
  engine::Handle<engine::Animator> levelMapProgressSliderAnimator;
  engine::Handle<engine::Slider> levelMapProgressSlider;
  engine::Handle<engine::Text> levelMapProgressSliderText;
  engine::Handle<engine::Image> currentLevelImage;
  engine::Handle<engine::Image> nextLevelImage;
  // Where the floating coin amounts are created.
  engine::Handle<engine::GameObject> missingTextsWrapper;
  // The attention mark on the level-map button.
  engine::Handle<engine::GameObject> exclamationPoint;

  // Taken at run time.
  static engine::Handle<AudioController> _audioController;
  engine::Handle<engine::Text> missingTextLabel;
  bool _firstSettingsModalDisplay = true;
  bool _settingsRowsMirrored = false;
  // The level key of the scene, "level-1" to "level-4".
  static std::string _currentLevel;
  engine::RoutineHandle _currentLevelProgressBarRoutine;
  engine::RoutineHandle _adModalRoutine;
  // The refusal of the reward offer on screen, until it is answered: an offer closed
  // unanswered (walked away from, replaced by another) still gets it.
  std::function<void()> _adModalRefusal;
  engine::RoutineHandle _offlineRewardModalRoutine;
  bool isLevelProgressSliderActive = false;

  // The one coin-text rule of the game: plain digits below 1,000, then the value
  // cut down (never rounded up) to one decimal with K, M or B.
  static std::string FormatCoinCount(std::int64_t coinCount);

  // How far the top of the HUD moves down on a screen of this height whose safe area
  // is this tall, in pixels: nothing without a cutout, else half the difference and 50.
  static float SafeAreaInset(float screenHeight, float safeAreaHeight);

  // The operations below are virtual so that a stand-in interface (tests, tools)
  // can take the scene's place.

  // One floating "+" (green) or "-" (white) amount for a coin change, with the value
  // as the change's caller passed it.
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
  // Closes and empties the reward offer; an offer closed unanswered gets its refusal action.
  virtual void ResetAdModal();
  // The offline reward: the amount, the named rewarded advertisement for twice it and,
  // after three seconds, the claim button for the single amount. The callbacks pay.
  virtual void OfflineRewardModalHandler(std::int64_t pReward, AdType pAdType, const std::string& pAdName,
                                         AdCallbacks pAdButtonCallbacks, std::function<void()> pClaimButtonCallback);
  // Opens an upgrade modal with its rows filled from the save file, or empties its
  // rows and closes it. Opening a modal already shown does nothing.
  virtual void UpgradeModalDisplayHandler(UpgradeModalDisplayOptions pDisplayOption, engine::GameObject* pModal,
                                          UpgradeModalOptions pUpgradeModalOption);
  // Marks a feature's new level in its upgrade modal with the upgrade sound and shows
  // the next price, or the top-level markers.
  virtual void UpdateItemOfUpgradeModal(UpgradeModalOptions pUpgradeModalOption,
                                        std::optional<FeatureUpgradeLevelCostEarningModel> pNextLevel,
                                        const FeatureUpgradeLevelCostEarningModel& pCurrentLevel,
                                        const std::string& pFeatureName);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<UIManager>& t);

 private:
  // Shows a hidden object and hides a shown one; no object, nothing.
  static void DisplayToggle(engine::GameObject* object);
  // What a HUD button does: the click sound, then its screen or modal.
  void ButtonCallbackHandler(ButtonCallbackOptions option);
  void ApplySafeAreaInset();
  void LevelMapScreenHandler();
  void SettingsModalHandler();
  void MirrorSettingsRowsForReading();
  static int SettingsModalSliderValueHandler(const GameData& pGameData, SettingsModalOptions pSettingOption);
  static void FlipSettingsSwitch(const SettingsModalItemModel& item);
  void OpenPrivacyPolicy();
  void PlayButtonClick();
  // Fills (openModal) or empties the rows of the group's upgrade modal.
  void UpgradeModalHandler(bool openModal, engine::GameObject* pModal, UpgradeModalOptions pUpgradeModalOption);
  UpgradeModalRows RowsOf(UpgradeModalOptions group);
  // The level manager of this HUD: its own field, else the scene's.
  LevelManager* Level() const;
};

}  // namespace pizzeria

/*
 * Runs a shop scene's interface: it prepares labels and buttons, routes HUD taps to screens and
 * modals, and shows coin changes, upgrades and offers when other game code asks. Awake publishes
 * the instance and readies the floating-amount template; Start then takes the audio controller and
 * the level key, writes the texts, connects the buttons and starts the progress slider. A tap goes
 * through ButtonCallbackHandler, which plays the click before anything opens. Offers, the level
 * map and the progress slider are handed to helpers that receive this object. The settings and
 * upgrade modals read the save file afresh whenever they are filled.
 */
#include "game/ui/UIManager.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceFactsSystem.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/ads/AdsController.h"
#include "game/audio/AudioController.h"
#include "game/audio/Haptics.h"
#include "game/boot/GameManager.h"
#include "game/level/LevelManager.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"
#include "game/services/AnalyticsController.h"
#include "game/services/ServicesConfig.h"
#include "game/services/SocialController.h"
#include "game/ui/AdModal.h"
#include "game/ui/LevelMap.h"
#include "game/ui/LevelProgressSlider.h"
#include "game/ui/OfflineRewardModal.h"
#include "game/ui/RightToLeftMirror.h"

namespace pizzeria {

// Set in Awake and cleared in OnDestroy, so code that may run outside a shop must expect null.
UIManager* UIManager::Instance = nullptr;
engine::Handle<AudioController> UIManager::_audioController;
// Being static, the key outlives the scene's interface: it keeps its last value when Start finds
// no level manager.
std::string UIManager::_currentLevel;

// Picks a divisor that leaves the count in tenths of its unit, floors it and divides by ten. 1,234
// gives 12.34, floored to 12, then 1.2 and "1.2K". Negative amounts are below 1,000 and so come
// out as plain digits whatever their size.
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
  // Even the largest 64-bit count is about 9.2 billion in units of B, 13 characters with its two
  // decimals, so the buffer has room to spare.
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
  std::string text = buffer;
  // "0.##": at most two decimals, no trailing zeros, no lone point.
  while (text.back() == '0') text.pop_back();
  // 2,000 arrives here as "2." and ends as "2K". The point also stops the loop above, which
  // protects the zeros of a whole number such as 1000.
  if (text.back() == '.') text.pop_back();
  return text + suffix;
}

float UIManager::SafeAreaInset(float screenHeight, float safeAreaHeight) {
  const float difference = screenHeight - safeAreaHeight;
  // Equal heights must return before the fixed 50 is added, or a screen without a cutout would be
  // moved too. With heights of 2400 and 2300 the result is 100 * 0.5 + 50 = 100.
  if (difference == 0) return 0;
  return std::fabs(difference) * 0.5f + 50.0f;
}

// Needs both the wrapper and the template and does nothing if either is missing. Without a label a
// copy is still made, with whatever text the template holds.
void UIManager::MissingTextHandler(int pValue, PlayerCoinUpdateOption pCoiUpdateOption) {
  engine::GameObject* wrapper = missingTextsWrapper.get();
  const engine::GameObject* prototype = missingTextTemplate.get();
  if (!wrapper || !prototype) return;
  // The label is written on the hidden template, so the copy carries it.
  if (engine::Text* label = missingTextLabel.get()) {
    switch (pCoiUpdateOption) {
      case PlayerCoinUpdateOption::Add:
        label->SetColor(engine::Color{0, 1, 0, 1});
        label->SetText("+" + FormatCoinCount(pValue));
        break;
      case PlayerCoinUpdateOption::Extract:
        label->SetColor(engine::Color{1, 1, 1, 1});
        label->SetText("-" + FormatCoinCount(pValue));
        break;
    }
  }
  // The template stays inactive, so each copy has to be switched on by itself.
  if (engine::GameObject* copy = engine::Instantiate(*prototype, wrapper)) copy->SetActive(true);
}

void UIManager::LevelProgressSliderHandler(std::optional<LevelDictionary> pLevelData) {
  // A run while the slider is shown continues from the value shown, without a second slide-in.
  if (_currentLevelProgressBarRoutine.IsRunning()) StopCoroutine(_currentLevelProgressBarRoutine);
  // Keeping the new handle is what lets the next call find and stop this run; two runs at once
  // would both drive the same slider.
  _currentLevelProgressBarRoutine = StartCoroutine(LevelProgressSlider::Run(*this, std::move(pLevelData)));
}

void UIManager::OfflineRewardModalHandler(std::int64_t pReward, AdType /*pAdType*/, const std::string& pAdName,
                                          AdCallbacks pAdButtonCallbacks, std::function<void()> pClaimButtonCallback) {
  OfflineRewardModal::Open(*this, pReward, pAdName, std::move(pAdButtonCallbacks), std::move(pClaimButtonCallback));
}

void UIManager::AdModalHandler(const std::string& pImage, const std::string& pTitleLocalizationKey,
                               const std::string& pDefinitionLocalizationKey, AdType pAdType,
                               const std::string& pAdName, AdCallbacks pAdCallbacks,
                               std::function<void()> pNoThanksCallback, const std::string& rewardValue,
                               const std::string& pClaimButtonLocalizationKey,
                               const std::string& pNoThanksButtonLocalizationKey) {
  // The braces fill the request by position. Six of the values are strings, so two swapped ones
  // would still compile and show up only as wrong texts or a wrong picture.
  AdModal::OpenForAd(*this,
                     {pImage, pTitleLocalizationKey, pDefinitionLocalizationKey, rewardValue,
                      pClaimButtonLocalizationKey, pNoThanksButtonLocalizationKey, std::move(pNoThanksCallback)},
                     pAdType, pAdName, std::move(pAdCallbacks));
}

void UIManager::AdModalHandler(const std::string& pImage, const std::string& pTitleLocalizationKey,
                               const std::string& pDefinitionLocalizationKey, std::function<void()> buttonCallback,
                               std::function<void()> pNoThanksCallback, const std::string& rewardValue,
                               const std::string& pClaimButtonLocalizationKey,
                               const std::string& pNoThanksButtonLocalizationKey) {
  AdModal::OpenForAction(*this,
                         {pImage, pTitleLocalizationKey, pDefinitionLocalizationKey, rewardValue,
                          pClaimButtonLocalizationKey, pNoThanksButtonLocalizationKey, std::move(pNoThanksCallback)},
                         std::move(buttonCallback));
}

void UIManager::UpdateItemOfUpgradeModal(UpgradeModalOptions pUpgradeModalOption,
                                         std::optional<FeatureUpgradeLevelCostEarningModel> pNextLevel,
                                         const FeatureUpgradeLevelCostEarningModel& pCurrentLevel,
                                         const std::string& pFeatureName) {
  // The sound depends on the refresh: when Refresh returns false, nothing is played.
  if (!RowsOf(pUpgradeModalOption).Refresh(pNextLevel, pCurrentLevel, pFeatureName)) return;
  if (AudioController* audio = AudioController::Instance) {
    audio->PlayEffect(SoundEffectName::UIUpgrade, SoundEffectOption::Default);
  }
}

// Closing empties the rows even if the modal is already hidden or null, while opening acts only on
// an existing, hidden one.
void UIManager::UpgradeModalDisplayHandler(UpgradeModalDisplayOptions pDisplayOption, engine::GameObject* pModal,
                                           UpgradeModalOptions pUpgradeModalOption) {
  const bool shown = pModal && pModal->activeSelf();
  if (pDisplayOption == UpgradeModalDisplayOptions::Close) {
    UpgradeModalHandler(false, pModal, pUpgradeModalOption);
    if (shown) pModal->SetActive(false);
    return;
  }
  if (shown || !pModal) return;
  // The rows are filled while the modal is still hidden, so the player does not see them empty or
  // half filled.
  UpgradeModalHandler(true, pModal, pUpgradeModalOption);
  pModal->SetActive(true);
}

// The helper is made anew for each call, while the model it works on stays a member here. Any
// group other than Staff gets the player's modal.
UpgradeModalRows UIManager::RowsOf(UpgradeModalOptions group) {
  UpgradeModalModel& modal = group == UpgradeModalOptions::Staff ? staffUpgradeModal : playerUpgradeModal;
  return UpgradeModalRows(modal, group, {upgradeModalLevelActiveImage, upgradeModalLevelPassiveImage});
}

// Filling needs a level manager and a saved record under the current level key; if either is
// missing it returns before Prepare.
void UIManager::UpgradeModalHandler(bool openModal, engine::GameObject* /*pModal*/,
                                    UpgradeModalOptions pUpgradeModalOption) {
  UpgradeModalRows rows = RowsOf(pUpgradeModalOption);
  if (!openModal) {
    rows.Clear();
    return;
  }
  LevelManager* level = Level();
  if (!level) return;
  const GameData saved = DatabaseController::GetDataFromLocal<GameData>(std::nullopt);
  const LevelModel* shop = saved.levels.Get(_currentLevel);
  if (!shop) return;
  // The buy action can run long after this call, so it holds a handle and checks it at each
  // purchase: with the level manager gone, nothing is bought.
  const engine::Handle<LevelManager> buyer(level);
  UpgradeModalRows::Actions actions;
  actions.buy = [buyer, pUpgradeModalOption](const std::string& feature, UpgradePaymentType payment) {
    if (LevelManager* manager = buyer.get()) manager->UpgradeFeatures(pUpgradeModalOption, feature, payment);
  };
  actions.showAd = [](const UpgradableItemModel& row, std::function<void()> rewarded) {
    AdCallbacks callbacks;
    // The row's own reward action runs when the advertisement reports an earned reward; the
    // details in AdReward are not used.
    callbacks.OnUserRewardEarnedCallback = [rewarded = std::move(rewarded)](const AdReward&) { rewarded(); };
    AdsController::Request(row.adType, row.adName, std::move(callbacks));
  };
  // The saved record supplies the group's features and the running level manager the upgrade
  // design, which is why both were checked above.
  rows.Prepare(pUpgradeModalOption == UpgradeModalOptions::Staff ? shop->staffFeatures : shop->playerFeatures,
               level->featuresUpgradeLevelDesign, actions);
}

void UIManager::ResetAdModal() { AdModal::Reset(*this); }

void UIManager::Awake() {
  Instance = this;
  ApplySafeAreaInset();
  if (engine::GameObject* prototype = missingTextTemplate.get()) {
    // Taken once here, because MissingTextHandler writes through this handle at every coin change.
    missingTextLabel = prototype->GetComponentInChildren<engine::Text>(true);
    // The template is only copied, never shown: its own animation would destroy it.
    prototype->SetActive(false);
  }
}

void UIManager::Start() {
  // The audio controller and the level key come first because the taps connected below rely on
  // them: clicks play through _audioController, and the upgrade rows are looked up by
  // _currentLevel.
  _audioController = AudioController::Instance;
  if (LevelManager* level = Level()) _currentLevel = level->CurrentLevel();

  if (engine::Text* coins = playerMoneyBar.text.get()) {
    // The running game manager's balance is preferred; the saved number is read only when no game
    // manager is set.
    GameManager* money = gameManager.get();
    coins->SetText(
        FormatCoinCount(money ? money->PlayerMoney() : DatabaseController::GetDataFromLocal<int>("playerMoney")));
  }
  if (engine::Text* version = settingsModal.versionText.get()) {
    version->SetText(std::string(DatabaseController::dataVersionAsText));
  }
  // Every label gets the text of its key; a label that fails is skipped.
  for (const LocalizationTextModel& entry : textsToBeLocalized) {
    try {
      if (engine::Text* label = entry.text.get()) {
        label->SetText(LocalizationController::LanguagePackage[entry.localizationKey]);
      }
    } catch (const std::exception& e) {
      engine::Log::Warning("the label of \"" + entry.localizationKey + "\" was not localized: " + e.what());
    }
  }

  // A button outliving the interface (it never should) must not reach a gone one.
  const engine::Handle<UIManager> self(this);
  for (const ButtonModel& row : buttons) {
    engine::Button* button = row.button.get();
    if (!button) continue;
    // Copied so that the listener does not refer to the row and keeps working if the buttons list
    // changes or moves.
    const ButtonCallbackOptions option = row.callback;
    button->onClick().AddListener([self, option] {
      if (UIManager* ui = self.get()) ui->ButtonCallbackHandler(option);
    });
  }

  // The upgrade modals start closed, their rows empty.
  UpgradeModalHandler(false, playerUpgradeModal.UpgradeModal.get(), UpgradeModalOptions::Player);
  UpgradeModalHandler(false, staffUpgradeModal.UpgradeModal.get(), UpgradeModalOptions::Staff);

  // The level manager of a HUD built from a template is known only from here on.
  LevelProgressSlider::LogoHandler(*this);
  LevelProgressSliderHandler(std::nullopt);
}

void UIManager::OnDestroy() {
  // If a newer interface has already put itself into Instance, the end of this one must not clear
  // it.
  if (Instance == this) Instance = nullptr;
}

void UIManager::DisplayToggle(engine::GameObject* object) {
  if (object) object->SetActive(!object->activeSelf());
}

void UIManager::ButtonCallbackHandler(ButtonCallbackOptions option) {
  PlayButtonClick();
  switch (option) {
    case ButtonCallbackOptions::SettingsModalToggle:
      // Runs before the toggle so that the switches have their values when the modal appears. One
      // option serves opening and closing, so this runs on closing as well.
      SettingsModalHandler();
      DisplayToggle(settingsModal.wrapper.get());
      break;
    case ButtonCallbackOptions::LevelMapScreenToggle: LevelMapScreenHandler(); break;
    case ButtonCallbackOptions::LevelMapInfoModalToggle:
      // The back button of the shop information modal: the map again (with its own
      // click), then the modal goes.
      ButtonCallbackHandler(ButtonCallbackOptions::LevelMapScreenToggle);
      DisplayToggle(levelMapInfoModal.wrapper.get());
      break;
    case ButtonCallbackOptions::MarketScreenToggle: break;
    // Only the visibility flips here; the rows are neither filled nor emptied, unlike in
    // UpgradeModalDisplayHandler.
    case ButtonCallbackOptions::PlayerUpgradeModalToggle: DisplayToggle(playerUpgradeModal.UpgradeModal.get()); break;
    case ButtonCallbackOptions::StaffUpgradeModalToggle: DisplayToggle(staffUpgradeModal.UpgradeModal.get()); break;
  }
}

void UIManager::ApplySafeAreaInset() {
  engine::GameObject* screen = mainScreen.get();
  engine::RectTransform* rect = screen ? screen->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  const engine::DeviceFacts& device = engine().System<engine::DeviceFactsSystem>().facts();
  const float inset = SafeAreaInset(static_cast<float>(device.screenSize().y), device.safeArea().height);
  // The top offset is set, not added to, so running this again gives the same result: an inset of
  // 100 always means -100. The horizontal part is kept as the scene has it.
  if (inset > 0) rect->SetOffsetMax({rect->offsetMax().x, -inset});
}

void UIManager::LevelMapScreenHandler() { LevelMap::ScreenHandler(*this); }

void UIManager::SettingsModalHandler() {
  // The switches show the save file at every opening and closing.
  const auto record = DatabaseController::GetDataFromLocal<GameData>(std::nullopt);
  for (const SettingsModalItemModel& item : settingsModal.settingsModalItems) {
    if (engine::Slider* slider = item.slider.get()) {
      // Set without notifying, because showing the saved state is not a change made by the player.
      slider->SetValueWithoutNotify(static_cast<float>(SettingsModalSliderValueHandler(record, item.settingOption)));
    }
  }
  MirrorSettingsRowsForReading();
  // The achievements are the games platform's: without a sign-in there is no list.
  engine::Button* achievements = settingsModal.achievementsButton.get();
  const SocialController* social = SocialController::Instance;
  const bool signedIn = social && social->IsAuthenticated() == AuthenticateState::Authenticated;
  if (achievements) achievements->gameObject().SetActive(signedIn);
  // Everything above is refreshed at each call; the listeners below are connected only once.
  // Connecting them again would add up: with two listeners, one tap would flip a switch twice and
  // leave it as it was.
  if (!_firstSettingsModalDisplay) return;
  if (engine::Button* privacy = settingsModal.privacyPolicyButton.get()) {
    privacy->onClick().AddListener([this] { OpenPrivacyPolicy(); });
  }
  if (achievements) {
    achievements->onClick().AddListener([] {
      if (SocialController* platform = SocialController::Instance) platform->ShowAchievementsUI();
    });
  }
  for (const SettingsModalItemModel& item : settingsModal.settingsModalItems) {
    // The listener holds its own copy of the item, so it does not depend on the list staying in
    // place.
    if (engine::Button* flip = item.sliderButton.get())
      flip->onClick().AddListener([item] { FlipSettingsSwitch(item); });
  }
  _firstSettingsModalDisplay = false;
}

void UIManager::MirrorSettingsRowsForReading() {
  // Arabic and Hebrew read a row from the right: the icon goes there, the switch to
  // the left. The language is known once its package is read.
  const LocalizationController* localization = LocalizationController::Instance;
  // Until the package is complete the flag stays false and the next opening or closing tries
  // again. After that it is set for left-to-right languages too, so the choice is made once;
  // mirroring a row a second time would turn it back.
  if (_settingsRowsMirrored || !localization || !localization->CompletedLocalizationPackage()) return;
  _settingsRowsMirrored = true;
  if (!localization->FontData().IsRightToLeft()) return;
  for (const SettingsModalItemModel& item : settingsModal.settingsModalItems) {
    engine::Slider* slider = item.slider.get();
    // The row is the slider's parent object; an item without a slider or a parent is passed over.
    if (engine::GameObject* row = slider ? slider->gameObject().parent() : nullptr) RightToLeftMirror::MirrorRow(*row);
  }
}

int UIManager::SettingsModalSliderValueHandler(const GameData& pGameData, SettingsModalOptions pSettingOption) {
  switch (pSettingOption) {
    case SettingsModalOptions::Music: return pGameData.musicActive ? 1 : 0;
    case SettingsModalOptions::Sound: return pGameData.soundEffectActive ? 1 : 0;
    case SettingsModalOptions::Haptic: return pGameData.hapticEffectActive ? 1 : 0;
  }
  // Reached only for a number outside the enum, which is then shown as off.
  return 0;
}

// Needs the slider and the audio controller, even for the haptic switch; without either, neither
// the setting nor the switch changes.
void UIManager::FlipSettingsSwitch(const SettingsModalItemModel& item) {
  engine::Slider* slider = item.slider.get();
  AudioController* audio = _audioController.get();
  if (!slider || !audio) return;
  // Only exactly 1 counts as on, so 1 turns to off, while 0 or any value between turns to on.
  bool on = slider->value() != 1.0f;
  switch (item.settingOption) {
    case SettingsModalOptions::Haptic:
      // The saved flag decides, whatever the switch showed.
      on = !DatabaseController::GetDataFromLocal<bool>("hapticEffectActive");
      DatabaseController::SetDataInLocal("hapticEffectActive", on);
      Haptics::MarkSwitchStale();
      break;
    case SettingsModalOptions::Sound: audio->SetSoundEffectEnabled(on); break;
    case SettingsModalOptions::Music: audio->SetMusicEnabled(on); break;
  }
  // The switch shows the state just chosen, not the reverse of what it showed. If the saved haptic
  // flag is true while the slider stands at 0, on becomes false and the slider stays at 0, now
  // matching the save.
  slider->SetValueWithoutNotify(on ? 1.0f : 0.0f);
}

// The address is looked up at each tap; with an empty one the player stays in the game and only
// the log tells why.
void UIManager::OpenPrivacyPolicy() {
  const std::string& address = ServicesConfig::Current().privacyPolicyUrl;
  if (address.empty()) {
    engine::Log::Warning("no privacy-policy address in the services settings");
    return;
  }
  engine().System<engine::DeviceFactsSystem>().facts().OpenURL(address);
}

void UIManager::PlayButtonClick() {
  // The handle is empty until Start has filled it, and a click without an audio controller is
  // simply silent.
  if (AudioController* audio = _audioController.get()) {
    audio->PlayEffect(SoundEffectName::ButtonClick, SoundEffectOption::Default);
  }
}

// The result is null when neither exists, so callers must check it before use.
LevelManager* UIManager::Level() const {
  if (LevelManager* own = levelManager.get()) return own;
  return LevelManager::Instance;
}

// The strings are the keys under which the scene's values are found, so a member can be renamed
// freely but its string cannot. Members filled at run time, such as missingTextLabel and the
// routine handles, are left out.
void UIManager::RegisterFields(engine::FieldTable<UIManager>& t) {
  t.Field("levelLogos", &UIManager::levelLogos);
  t.Field("comingLevelLogo", &UIManager::comingLevelLogo);
  t.Field("gameManager", &UIManager::gameManager);
  t.Field("levelManager", &UIManager::levelManager);
  t.Field("playerMoneyBar", &UIManager::playerMoneyBar);
  t.Field("mainScreen", &UIManager::mainScreen);
  t.Field("levelMapScreen", &UIManager::levelMapScreen);
  t.Field("settingsModal", &UIManager::settingsModal);
  t.Field("playerUpgradeModal", &UIManager::playerUpgradeModal);
  t.Field("staffUpgradeModal", &UIManager::staffUpgradeModal);
  t.Field("levelMapInfoModal", &UIManager::levelMapInfoModal);
  t.Field("admodal", &UIManager::admodal);
  t.Field("offlineRewardModal", &UIManager::offlineRewardModal);
  t.Field("buttons", &UIManager::buttons);
  t.Field("textsToBeLocalized", &UIManager::textsToBeLocalized);
  t.Field("upgradeModalLevelActiveImage", &UIManager::upgradeModalLevelActiveImage);
  t.Field("upgradeModalLevelPassiveImage", &UIManager::upgradeModalLevelPassiveImage);
  t.Field("levelMapModalLevelActiveImage", &UIManager::levelMapModalLevelActiveImage);
  t.Field("levelMapModalLevelPassiveImage", &UIManager::levelMapModalLevelPassiveImage);
  t.Field("missingTextTemplate", &UIManager::missingTextTemplate);
  t.Field("levelMapProgressSliderAnimator", &UIManager::levelMapProgressSliderAnimator);
  t.Field("levelMapProgressSlider", &UIManager::levelMapProgressSlider);
  t.Field("levelMapProgressSliderText", &UIManager::levelMapProgressSliderText);
  t.Field("currentLevelImage", &UIManager::currentLevelImage);
  t.Field("nextLevelImage", &UIManager::nextLevelImage);
  t.Field("missingTextsWrapper", &UIManager::missingTextsWrapper);
  t.Field("exclamationPoint", &UIManager::exclamationPoint);
}

ENGINE_REGISTER_COMPONENT(UIManager)

}  // namespace pizzeria

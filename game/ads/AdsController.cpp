/*
 * Runs the game's rewarded advertisements from the age question to the shown promotion.
 * StartAdSystem asks for the age when it has to, then InitializationRoutine configures the network
 * from it, and FirstAdLoadingProcess fills the slots of each rewarded placement one by one. ShowAd
 * then shows a loaded slot, or loads one behind an overlay; ShowRewardedAd only uses what is
 * already loaded. Both go through ShowSlot, which holds _requestInProgress while a promotion is
 * open. Callbacks that may outlive the controller hold a Handle and look it up again before use.
 */
#include "game/ads/AdsController.h"

#include <cmath>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/device/WebRequest.h"
#include "engine/scene/Resources.h"
#include "game/ads/AdAgeSettings.h"
#include "game/ads/AdError.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/services/AnalyticsController.h"

namespace pizzeria {
namespace {

// The error code a request gets while no advertisement system serves it.
constexpr int kNoNetworkCode = 3;
// Seed of the network's fill and failure chances: runs repeat.
constexpr std::uint64_t kNetworkSeed = 0xad5eed;

// Rounds to a whole year, so 17.5 reads "18"; the top value 100 reads "100+".
std::string AgeLabel(float age) {
  std::string text = std::to_string(static_cast<int>(std::lround(age)));
  if (age == 100) text += "+";
  return text;
}

}  // namespace

AdsController* AdsController::Instance = nullptr;

void AdsController::Awake() {
  Instance = this;
  if (!DatabaseController::GetDataFromLocal<bool>("isFirstLogin"))
    DatabaseController::SetDataInLocal("isFirstLogin", true);

  // Stays at its defaults, with no placements, when the file is missing or refused; the network is
  // made either way, because later steps use it unchecked.
  AdsConfig config;
  if (std::optional<std::string> text = engine().System<engine::Resources>().LoadText(kConfigPath)) {
    std::string error;
    if (std::optional<AdsConfig> read = AdsConfig::Parse(*text, kConfigPath, error)) {
      config = std::move(*read);
    } else {
      engine::Log::Error(error + "; the house advertisements get no fill");
    }
  }
  UseNetwork(std::move(config), kNetworkSeed);

  // The overlay and the promotion outlive the start scene, as this controller does.
  for (engine::GameObject* screen : {AdUI.get(), agePermissionModal.Container.get()}) {
    if (!screen) continue;
    engine::GameObject* root = screen;
    while (root->parent()) root = root->parent();
    engine().DontDestroyOnLoad(*root);
  }
  if (HouseAdScreen* screen = houseAdScreen.get()) {
    engine::GameObject* root = &screen->gameObject();
    while (root->parent()) root = root->parent();
    engine().DontDestroyOnLoad(*root);
  }
  // Also sets the time scale to 1, so the scene starts unfrozen.
  HideOverlay();
  if (engine::GameObject* modal = agePermissionModal.Container.get()) modal->SetActive(false);
}

// Makes the network and tells it how to put a promotion on screen; a network from an earlier call
// is destroyed. The presenter finds the screen anew for each promotion, so a controller or screen
// that has gone by then ends in done(false) and not in a dead pointer.
void AdsController::UseNetwork(AdsConfig config, std::uint64_t seed) {
  _network = std::make_unique<HouseAdNetwork>(std::move(config), seed);
  const engine::Handle<AdsController> self(this);
  _network->SetPresenter([self](const HouseAd& ad, double seconds, std::function<void(bool)> done) {
    AdsController* ads = self.get();
    HouseAdScreen* screen = ads ? ads->houseAdScreen.get() : nullptr;
    if (!screen) {
      // Nothing to draw on: the player cannot watch, so nothing is earned.
      done(false);
      return;
    }
    screen->Present(ad.shopName, seconds, std::move(done));
  });
}

// Unscaled time, because ShowOverlay sets the time scale to 0 while a load is pending; on scaled
// time the network would stand still and that load would never be answered.
void AdsController::Update() {
  if (_network) _network->Update(time().unscaledDeltaTime());
}

void AdsController::OnDestroy() {
  // Leaves the pointer alone when a newer controller has already taken it.
  if (Instance == this) Instance = nullptr;
}

// Later calls do nothing. A saved age of 0 means that no age was given, so the question opens only
// for 0 and only while askAgeQuestion is set.
void AdsController::StartAdSystem() {
  if (_systemStarted) return;
  _systemStarted = true;
  if (PlayerPrefsManager::GetData<float>(DataType::Float, DataKey::UserAge) != 0 || !askAgeQuestion) {
    StartCoroutine(InitializationRoutine());
  } else {
    OpenAgeQuestion();
  }
}

void AdsController::OpenAgeQuestion() {
  AgePermissionModalModel& modal = agePermissionModal;
  engine::Slider* slider = modal.AgeSlider.get();
  // Cleared first so that AgeChanged sees a change when the slider starts at 0 and gives the
  // button its passive colour. With a start value of 20 nothing differs and the button keeps the
  // scene's colour.
  modal.isEqualZero = false;
  AgeChanged(slider ? slider->value() : 0);
  if (engine::Text* info = modal.InfoText.get())
    info->SetText(LocalizationController::Localized(modal.InfoLocalizationKey));
  if (engine::Text* confirm = modal.ConfirmButtonText.get()) {
    confirm->SetText(LocalizationController::Localized(modal.ConfirmLocalizationKey));
  }
  const engine::Handle<AdsController> self(this);
  if (slider) {
    slider->onValueChanged().AddListener([self](float value) {
      if (AdsController* ads = self.get()) ads->AgeChanged(value);
    });
  }
  if (engine::Button* confirm = modal.ConfirmButton.get()) {
    confirm->onClick().AddListener([self] {
      if (AdsController* ads = self.get()) ads->ConfirmAge();
    });
  }
  if (engine::GameObject* container = modal.Container.get()) {
    container->SetActive(true);
  } else {
    // No question to ask in this scene: the youngest band's settings hold.
    engine::Log::Warning("AdsController: the start scene has no age question; the network starts without an age");
    StartCoroutine(InitializationRoutine());
  }
}

// Keeps the age for ConfirmAge and recolours the button only when the value reaches or leaves 0.
// Going from 0 to 5 recolours it; going on from 5 to 9 changes only the label.
void AdsController::AgeChanged(float value) {
  AgePermissionModalModel& modal = agePermissionModal;
  modal.currentAge = value;
  if (engine::Text* age = modal.AgeText.get()) age->SetText(AgeLabel(value));
  const bool zero = value == 0;
  if (zero == modal.isEqualZero) return;
  modal.isEqualZero = zero;
  if (engine::Image* look = modal.ConfirmButtonImage.get())
    look->SetColor(zero ? modal.PassiveColor : modal.ActiveColor);
}

void AdsController::ConfirmAge() {
  AgePermissionModalModel& modal = agePermissionModal;
  // 0 stands for "no age given" in the saved data, so it cannot be an answer.
  if (modal.currentAge == 0) return;
  // Must come before the routine starts, which reads the age back from the saved data.
  PlayerPrefsManager::SaveData(DataKey::UserAge, modal.currentAge);
  if (engine::GameObject* container = modal.Container.get()) container->SetActive(false);
  // The handlers go with the question: a second press starts nothing.
  if (engine::Button* confirm = modal.ConfirmButton.get()) confirm->onClick().RemoveAllListeners();
  if (engine::Slider* slider = modal.AgeSlider.get()) slider->onValueChanged().RemoveAllListeners();
  StartCoroutine(InitializationRoutine());
}

// Tests the connection, sets the network up for the player's age and starts the first loading pass
// once the network reports back. Having no connection does not stop it: the network then runs with
// mediation disabled.
engine::Routine AdsController::InitializationRoutine() {
  const float age = PlayerPrefsManager::GetData<float>(DataType::Float, DataKey::UserAge);
  // Only a connectivity test: a machine without a network fails it fast.
  engine::WebRequest& web = engine().System<engine::DeviceFactsSystem>().facts().web();
  const std::string& address = _network->config().connectivityAddress;
  bool connected = false;
  // Without a usable address there is no request and no wait, and the run counts as not connected.
  if (engine::WebRequest::IsWebAddress(address)) {
    auto request = web.Get(address, _network->config().connectivityTimeoutSeconds);
    while (!request->isDone()) co_await engine::NextFrame();
    connected = request->result().success;
    if (!connected) engine::Log::Message("advertisements: no connection (" + request->result().error + ")");
  }
  if (connected) {
    // The saved flag keeps later runs from sending the age again.
    if (!PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UserAgeSent)) {
      if (AnalyticsController* analytics = AnalyticsController::Instance) analytics->SendEvent("userAge", "age", age);
      PlayerPrefsManager::SaveData(DataKey::UserAgeSent, true);
    }
  } else {
    _network->DisableMediation();
  }
  // Consent and rating both follow the age; an unknown age gets the youngest band.
  _network->SetRequestConfiguration(AdAgeSettings::ForAge(age));
  // The request configuration is in place before Initialize, so the first loads already follow it.
  // For age 0, ForAge gives rating "G" with child-directed treatment.
  const engine::Handle<AdsController> self(this);
  _network->Initialize([self] {
    if (AdsController* ads = self.get()) ads->StartCoroutine(ads->FirstAdLoadingProcess());
  });
}

// Counts the placements to wait for, then loads every rewarded placement's slots. The count is
// complete before _completedFindAdsThatWillBeWaitingToLoad is set, so a count of 0 seen after that
// flag means that nothing is left to wait for.
engine::Routine AdsController::FirstAdLoadingProcess() {
  for (AdModel& ad : adList) {
    if (ad.adType == AdType::Rewarded && ad.waitForAdLoading) {
      ++_countOfAdsThatWillBeWaitingToLoad;
    } else if (ad.adType != AdType::Rewarded) {
      ad.waitForAdLoading = false;
    }
  }
  _completedFindAdsThatWillBeWaitingToLoad = true;
  for (AdModel& ad : adList) {
    if (ad.adType != AdType::Rewarded) continue;
    ad.RewaredAds.clear();
    // Points into adList, whose entries must not move or go away from here on. The placement can
    // be found before its slots are loaded.
    _dividedAdList[AdType::Rewarded].push_back(&ad);
    // Slots load strictly one after another; a failed one stays unloaded.
    for (int i = 0; i < ad.adCount; ++i) {
      std::shared_ptr<RewardedAdModel> slot = RewardedAdModel::Create(*_network, ad.androidToken);
      ad.RewaredAds.push_back(slot);
      while (slot->IsLoaded == AdStatus::Loading) co_await engine::WaitForSeconds(0.1);
    }
    // Counts down once all slots have been tried, loaded or not, so a failed load cannot hold up
    // whoever waits.
    if (ad.waitForAdLoading && _countOfAdsThatWillBeWaitingToLoad > 0) --_countOfAdsThatWillBeWaitingToLoad;
  }
  _completedFirstAdLoadingProcess = true;
}

// Requests made while busy are dropped. Before the first loading pass is done the callbacks are
// not used: the player sees a short message at most, and only if pResetPassiveAdManager is set.
void AdsController::ShowAd(AdType pAdType, const std::string& pAdName, const AdCallbacks& pAdCallbacks, bool,
                           bool pResetPassiveAdManager) {
  if (isBusy()) return;
  if (_completedFirstAdLoadingProcess) {
    ShowAdRoutine(pAdType, pAdName, pAdCallbacks);
  } else if (pResetPassiveAdManager) {
    StartCoroutine(FirstLoadingMessage());
  }
}

engine::Routine AdsController::FirstLoadingMessage() {
  _requestInProgress = true;
  ShowOverlay("AD_FIRST_LOADING_MESSAGE");
  // Real time, since the overlay has set the time scale to 0.
  co_await engine::WaitForSecondsRealtime(2);
  HideOverlay();
  _requestInProgress = false;
}

// Shows the first loaded slot in list order, or starts loading when none is ready. An unknown name
// does nothing.
void AdsController::ShowAdRoutine(AdType pAdType, const std::string& pAdName, const AdCallbacks& pAdCallbacks) {
  _isShowAdRoutineWorking = true;
  AdModel* placement = pAdType == AdType::Rewarded ? FindPlacement(pAdName) : nullptr;
  if (placement) {
    bool shown = false;
    for (const std::shared_ptr<RewardedAdModel>& slot : placement->RewaredAds) {
      if (slot->IsLoaded != AdStatus::Loaded) continue;
      ShowSlot(*slot, pAdCallbacks);
      shown = true;
      break;
    }
    if (!shown) StartCoroutine(BackgroundLoading(placement->RewaredAds, pAdCallbacks));
  }
  _isShowAdRoutineWorking = false;
}

// Takes both arguments by value: the coroutine runs on after its caller has returned, when
// references would dangle. Only the first unloaded slot carries the request; the others are
// refilled without callbacks. With slots Loading, Unloaded, Unloaded, the second gets the
// callbacks and the overlay, the third loads silently.
engine::Routine AdsController::BackgroundLoading(std::vector<std::shared_ptr<RewardedAdModel>> slots,
                                                 AdCallbacks callbacks) {
  bool first = true;
  for (const std::shared_ptr<RewardedAdModel>& slot : slots) {
    if (slot->IsLoaded != AdStatus::Unloaded) continue;
    if (first) {
      first = false;
      // The load starts before the overlay routine, which takes any state other than Loading as
      // the final result.
      slot->LoadAd(callbacks);
      StartCoroutine(WaitingOverlay(slot, callbacks));
    } else {
      slot->LoadAd(std::nullopt);
    }
    while (slot->IsLoaded == AdStatus::Loading) co_await engine::WaitForSeconds(0.5);
  }
}

engine::Routine AdsController::WaitingOverlay(std::shared_ptr<RewardedAdModel> slot, AdCallbacks callbacks) {
  _requestInProgress = true;
  ShowOverlay("AD_LOADING");
  while (slot->IsLoaded == AdStatus::Loading) co_await engine::NextFrame();
  if (slot->IsLoaded == AdStatus::Loaded) {
    // Time runs again and the overlay is gone before the promotion opens; ShowSlot then sets the
    // busy flag anew.
    HideOverlay();
    _requestInProgress = false;
    ShowSlot(*slot, callbacks);
    co_return;
  }
  // The caller has already heard OnAdFailedToLoad from the slot.
  if (engine::Text* text = InformationText.get()) text->SetText(LocalizationController::Localized("AD_ERROR"));
  co_await engine::WaitForSecondsRealtime(1);
  HideOverlay();
  _requestInProgress = false;
}

// Shows one slot with the caller's callbacks, of which only closed and failed are wrapped; the
// rest pass through unchanged.
void AdsController::ShowSlot(RewardedAdModel& slot, const AdCallbacks& callbacks) {
  // Until this advertisement closes or fails, further requests are ignored: two
  // promotions must never stack.
  AdCallbacks wrapped = callbacks;
  const engine::Handle<AdsController> self(this);
  const auto release = [self] {
    if (AdsController* ads = self.get()) ads->_requestInProgress = false;
  };
  // The flag is released before the caller's function runs, so that function may already ask for
  // the next advertisement.
  wrapped.OnAdFullScreenContentClosedCallback = [release, closed = callbacks.OnAdFullScreenContentClosedCallback] {
    release();
    if (closed) closed();
  };
  wrapped.OnAdFullScreenContentFailedCallback =
      [release, failed = callbacks.OnAdFullScreenContentFailedCallback](const AdError* e) {
        release();
        if (failed) failed(e);
      };
  _requestInProgress = true;
  slot.ShowAd(std::move(wrapped));
  // Covers a show that did not open, which would otherwise leave the flag set.
  if (slot.IsLoaded != AdStatus::Showing) _requestInProgress = false;
}

// Shows a loaded slot or reports failure at once; unlike ShowAd it never starts a load. A name
// still unknown after the first loading pass gets no answer.
void AdsController::ShowRewardedAd(const std::string& pAdName, const AdCallbacks& pAdCallbacks) {
  if (isBusy()) return;
  AdModel* placement = FindPlacement(pAdName);
  // Before the first loading pass no placement is known yet: that is "nothing loaded",
  // so that the offline reward's single amount is still paid.
  if (!placement && _completedFirstAdLoadingProcess) return;
  for (const std::shared_ptr<RewardedAdModel>& slot :
       placement ? placement->RewaredAds : decltype(placement->RewaredAds){}) {
    if (slot->IsLoaded != AdStatus::Loaded) continue;
    ShowSlot(*slot, pAdCallbacks);
    return;
  }
  // Just one failure callback is called. The full-screen one gets a null pointer, so its listeners
  // must accept null; the other gets an empty error with code 0.
  if (pAdCallbacks.OnAdFullScreenContentFailedCallback) {
    pAdCallbacks.OnAdFullScreenContentFailedCallback(nullptr);
  } else if (pAdCallbacks.OnAdFailedToLoad) {
    pAdCallbacks.OnAdFailedToLoad(AdError{});
  }
}

// Null for an unknown name. During the first loading pass the list is still growing and may hold
// fewer slots than adCount.
const std::vector<std::shared_ptr<RewardedAdModel>>* AdsController::SlotsOf(const std::string& adName) const {
  for (const AdModel* ad : _dividedAdList.at(AdType::Rewarded)) {
    if (ad->adName == adName) return &ad->RewaredAds;
  }
  return nullptr;
}

// The list is filled by the first loading pass, so before it every name gives null. The first of
// two equal names wins.
AdModel* AdsController::FindPlacement(const std::string& adName) {
  for (AdModel* ad : _dividedAdList[AdType::Rewarded]) {
    if (ad->adName == adName) return ad;
  }
  return nullptr;
}

// Freezes scaled time, so each call needs a HideOverlay after it, and waits in between must use
// real time or frames.
void AdsController::ShowOverlay(const char* key) {
  engine().time().SetTimeScale(0);
  if (engine::Text* text = InformationText.get()) text->SetText(LocalizationController::Localized(key));
  if (engine::GameObject* overlay = AdUI.get()) overlay->SetActive(true);
}

void AdsController::HideOverlay() {
  if (engine::GameObject* overlay = AdUI.get()) overlay->SetActive(false);
  // Sets 1 whatever the scale was before ShowOverlay.
  engine().time().SetTimeScale(1);
}

// The way in for callers without a controller at hand. With no controller the request is answered
// at once, and the log says so only the first time.
void AdsController::Request(AdType pAdType, const std::string& pAdName, const AdCallbacks& pAdCallbacks) {
  if (AdsController* ads = Instance) {
    ads->ShowAd(pAdType, pAdName, pAdCallbacks, true, true);
    return;
  }
  static bool told = false;
  if (!told) {
    told = true;
    engine::Log::Message("no advertisement system in this run: advertisement requests answer \"not available\"");
  }
  AnswerNotAvailable(pAdCallbacks, false);
}

void AdsController::AnswerNotAvailable(const AdCallbacks& callbacks, bool showRequest) {
  // Whichever failure the asker listens to hears it: a modal waiting on either never hangs.
  const AdError error{kNoNetworkCode, kNotAvailable};
  // With both callbacks set, showRequest picks the full-screen one and a plain request picks
  // OnAdFailedToLoad. With one set, that one is called either way.
  const bool fullScreenFirst = showRequest || !callbacks.OnAdFailedToLoad;
  if (fullScreenFirst && callbacks.OnAdFullScreenContentFailedCallback) {
    // Points to a local value: the listener must copy what it wants to keep.
    callbacks.OnAdFullScreenContentFailedCallback(&error);
  } else if (callbacks.OnAdFailedToLoad) {
    callbacks.OnAdFailedToLoad(error);
  }
}

void AdsController::RegisterFields(engine::FieldTable<AdsController>& t) {
  t.Field("AdUI", &AdsController::AdUI)
      .Field("TextWrapper", &AdsController::TextWrapper)
      .Field("InformationText", &AdsController::InformationText)
      .Field("adList", &AdsController::adList)
      .Field("agePermissionModal", &AdsController::agePermissionModal)
      .Field("houseAdScreen", &AdsController::houseAdScreen);
}

ENGINE_REGISTER_COMPONENT(AdsController)

}  // namespace pizzeria

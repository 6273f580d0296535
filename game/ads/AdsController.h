#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Text.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdModel.h"
#include "game/ads/AdType.h"
#include "game/ads/AdsConfig.h"
#include "game/ads/AgePermissionModalModel.h"
#include "game/ads/HouseAdNetwork.h"
#include "game/ads/HouseAdScreen.h"
#include "game/ads/RewardedAdModel.h"

namespace pizzeria {

// The game's one entry to rewarded advertisements, served by the house network
// (assets/config/ads.json). It asks the player's age once, tells the network the
// content rating and consent of that age, tests the connection, keeps the
// configured number of advertisements loaded per placement, and shows them on
// request. While a request waits for a load, the game stands still behind the
// overlay. Lives for the whole run; every result reaches the caller through its
// AdCallbacks, on the main thread.
class AdsController : public engine::Component {
 public:
  static AdsController* Instance;
  static constexpr const char* kNotAvailable = "not available";
  static constexpr const char* kConfigPath = "config/ads.json";

  // Scene values.
  engine::Handle<engine::GameObject> AdUI;
  engine::Handle<engine::GameObject> TextWrapper;
  engine::Handle<engine::Text> InformationText;
  std::vector<AdModel> adList;
  AgePermissionModalModel agePermissionModal;
  engine::Handle<HouseAdScreen> houseAdScreen;
  // Cleared for runs that open a shop directly (--scene): those do not stop at the age
  // question and get the settings of the youngest band until an age is given.
  bool askAgeQuestion = true;

  // Virtual so that a stand-in can take the network's place.
  virtual void StartAdSystem();
  // Shows a loaded rewarded advertisement of the placement, or loads one first with
  // the game paused behind the overlay.
  virtual void ShowAd(AdType pAdType, const std::string& pAdName, const AdCallbacks& pAdCallbacks, bool pLockUI,
                      bool pResetPassiveAdManager);
  // Shows a loaded rewarded advertisement at once, or reports at once that none is loaded.
  virtual void ShowRewardedAd(const std::string& pAdName, const AdCallbacks& pAdCallbacks);

  // A request through the running game's controller; in a scene opened without one it
  // answers "not available", so the asking modal never waits for ever.
  static void Request(AdType pAdType, const std::string& pAdName, const AdCallbacks& pAdCallbacks);

  bool CompletedFirstAdLoadingProcess() const { return _completedFirstAdLoadingProcess; }
  bool CompletedFindAdsThatWillBeWaitingToLoad() const { return _completedFindAdsThatWillBeWaitingToLoad; }
  int CountOfAdsThatWillBeWaitingToLoad() const { return _countOfAdsThatWillBeWaitingToLoad; }
  // A request is on its way: loading behind the overlay, or an advertisement on screen.
  bool isBusy() const { return _isShowAdRoutineWorking || _requestInProgress; }

  // Replaces the network (tests, tools): the configuration and the seed of its chances.
  void UseNetwork(AdsConfig config, std::uint64_t seed);
  HouseAdNetwork& network() { return *_network; }
  const std::vector<std::shared_ptr<RewardedAdModel>>* SlotsOf(const std::string& adName) const;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AdsController>& t);

 private:
  void OpenAgeQuestion();
  void AgeChanged(float value);
  void ConfirmAge();
  engine::Routine InitializationRoutine();
  engine::Routine FirstAdLoadingProcess();
  engine::Routine FirstLoadingMessage();
  void ShowAdRoutine(AdType pAdType, const std::string& pAdName, const AdCallbacks& pAdCallbacks);
  engine::Routine BackgroundLoading(std::vector<std::shared_ptr<RewardedAdModel>> slots, AdCallbacks callbacks);
  engine::Routine WaitingOverlay(std::shared_ptr<RewardedAdModel> slot, AdCallbacks callbacks);
  // Shows the slot; the request counts as in progress until the advertisement closes or fails.
  void ShowSlot(RewardedAdModel& slot, const AdCallbacks& callbacks);
  void ShowOverlay(const char* key);
  void HideOverlay();
  AdModel* FindPlacement(const std::string& adName);
  static void AnswerNotAvailable(const AdCallbacks& callbacks, bool showRequest);

  std::unique_ptr<HouseAdNetwork> _network;
  std::map<AdType, std::vector<AdModel*>> _dividedAdList{{AdType::Rewarded, {}}};
  bool _systemStarted = false;
  bool _isShowAdRoutineWorking = false;
  bool _requestInProgress = false;
  bool _completedFirstAdLoadingProcess = false;
  int _countOfAdsThatWillBeWaitingToLoad = 0;
  bool _completedFindAdsThatWillBeWaitingToLoad = false;
};

}  // namespace pizzeria

#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdModel.h"
#include "game/ads/AdType.h"

namespace pizzeria {

// The game's one entry to rewarded advertisements. No advertisement network runs on
// this machine yet: starting the system establishes at once which placements the
// start screen waits for, the first loading pass asks for each slot in turn and gets
// no fill, and every request answers "not available" through its callbacks, so no
// reward is ever granted. The age question, consent and the local house
// advertisements come with the ad system's own work. Lives for the whole run.
class AdsController : public engine::Component {
 public:
  static AdsController* Instance;
  static constexpr const char* kNotAvailable = "not available";

  std::vector<AdModel> adList;

  void StartAdSystem();
  // Shows a rewarded advertisement of the placement: answers "not available".
  void ShowAd(AdType pAdType, const std::string& pAdName, const AdCallbacks& pAdCallbacks, bool pLockUI,
              bool pResetPassiveAdManager);
  // Shows a loaded rewarded advertisement at once: answers "not available".
  void ShowRewardedAd(const std::string& pAdName, const AdCallbacks& pAdCallbacks);

  bool CompletedFirstAdLoadingProcess() const { return _completedFirstAdLoadingProcess; }
  bool CompletedFindAdsThatWillBeWaitingToLoad() const { return _completedFindAdsThatWillBeWaitingToLoad; }
  int CountOfAdsThatWillBeWaitingToLoad() const { return _countOfAdsThatWillBeWaitingToLoad; }

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AdsController>& t);

 private:
  engine::Routine FirstAdLoadingProcess();
  static void AnswerNotAvailable(const AdCallbacks& callbacks, bool showRequest);

  bool _systemStarted = false;
  bool _completedFirstAdLoadingProcess = false;
  int _countOfAdsThatWillBeWaitingToLoad = 0;
  bool _completedFindAdsThatWillBeWaitingToLoad = false;
};

}  // namespace pizzeria

#include "game/ads/AdsController.h"

#include "engine/core/Log.h"
#include "game/ads/AdError.h"

namespace pizzeria {
namespace {

// How long the network takes to answer one slot's load with no fill.
constexpr double kNoFillAnswerSeconds = 0.1;
// The error code a request gets while no network serves advertisements.
constexpr int kNoNetworkCode = 3;

}  // namespace

AdsController* AdsController::Instance = nullptr;

void AdsController::Awake() { Instance = this; }

void AdsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsController::StartAdSystem() {
  if (_systemStarted) return;
  _systemStarted = true;
  engine::Log::Message("no advertisement network on this machine: every advertisement answers \"not available\"");
  for (AdModel& ad : adList) {
    if (ad.adType == AdType::Rewarded && ad.waitForAdLoading) {
      ++_countOfAdsThatWillBeWaitingToLoad;
    } else if (ad.adType != AdType::Rewarded) {
      ad.waitForAdLoading = false;
    }
  }
  _completedFindAdsThatWillBeWaitingToLoad = true;
  StartCoroutine(FirstAdLoadingProcess());
}

engine::Routine AdsController::FirstAdLoadingProcess() {
  // Slots load one after another; each load ends without an advertisement.
  for (const AdModel& ad : adList) {
    if (ad.adType != AdType::Rewarded) continue;
    for (int slot = 0; slot < ad.adCount; ++slot) co_await engine::WaitForSeconds(kNoFillAnswerSeconds);
    if (ad.waitForAdLoading && _countOfAdsThatWillBeWaitingToLoad > 0) --_countOfAdsThatWillBeWaitingToLoad;
  }
  _completedFirstAdLoadingProcess = true;
}

void AdsController::ShowAd(AdType, const std::string&, const AdCallbacks& pAdCallbacks, bool, bool) {
  AnswerNotAvailable(pAdCallbacks, false);
}

void AdsController::ShowRewardedAd(const std::string&, const AdCallbacks& pAdCallbacks) {
  AnswerNotAvailable(pAdCallbacks, true);
}

void AdsController::AnswerNotAvailable(const AdCallbacks& callbacks, bool showRequest) {
  const AdError error{kNoNetworkCode, kNotAvailable};
  if (showRequest && callbacks.OnAdFullScreenContentFailedCallback) {
    callbacks.OnAdFullScreenContentFailedCallback(&error);
  } else if (callbacks.OnAdFailedToLoad) {
    callbacks.OnAdFailedToLoad(error);
  }
}

void AdsController::RegisterFields(engine::FieldTable<AdsController>& t) { t.Field("adList", &AdsController::adList); }

ENGINE_REGISTER_COMPONENT(AdsController)

}  // namespace pizzeria

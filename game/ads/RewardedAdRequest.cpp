/*
 * Hands a request to the running AdsController or, where there is none, turns it down through the
 * load-failure callback.
 */
#include "game/ads/RewardedAdRequest.h"

#include "engine/core/Log.h"
#include "game/ads/AdsController.h"

namespace pizzeria {

void RewardedAdRequest::Show(const std::string& pAdName, const AdCallbacks& pAdCallbacks) {
  if (AdsController* ads = AdsController::Instance) {
    ads->ShowRewardedAd(pAdName, pAdCallbacks);
    return;
  }
  static bool logged = false;
  if (!logged) {
    logged = true;
    engine::Log::Message("no advertisement system in this run: \"" + pAdName +
                         "\" and every later request answer \"not available\"");
  }
  // Runs before Show returns, so the caller's state must be ready beforehand.
  if (pAdCallbacks.OnAdFailedToLoad) pAdCallbacks.OnAdFailedToLoad(AdError{0, AdsController::kNotAvailable});
}

}  // namespace pizzeria

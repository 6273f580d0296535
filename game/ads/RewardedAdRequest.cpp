#include "game/ads/RewardedAdRequest.h"

#include "engine/core/Log.h"

namespace pizzeria {

void RewardedAdRequest::Show(const std::string& pAdName, const AdCallbacks& pAdCallbacks) {
  static bool logged = false;
  if (!logged) {
    logged = true;
    engine::Log::Message("rewarded advertisements are not built yet: \"" + pAdName +
                         "\" and every later request answer \"not available\"");
  }
  if (pAdCallbacks.OnAdFailedToLoad) pAdCallbacks.OnAdFailedToLoad(AdError{0, "not available"});
}

}  // namespace pizzeria

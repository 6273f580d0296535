/*
 * Turns down each request during the call itself, whatever its type or name.
 */
#include "game/ads/RewardedAdvertisement.h"

#include "engine/core/Log.h"

namespace pizzeria {

void RewardedAdvertisement::Show(AdType /*adType*/, const std::string& adName, const AdCallbacks& callbacks) {
  // Shared by all callers, so the log names only the first advertisement asked for.
  static bool told = false;
  if (!told) {
    told = true;
    engine::Log::Message("Rewarded advertisements are not built yet: \"" + adName +
                         "\" and every later request answer \"not available\"");
  }
  if (callbacks.OnAdFailedToLoad) callbacks.OnAdFailedToLoad(AdError{kNotAvailableCode, kNotAvailable});
}

}  // namespace pizzeria

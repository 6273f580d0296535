#pragma once

#include <string>

#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"

namespace pizzeria {

// Where the reward offers ask for a rewarded advertisement. No advertisement
// network is built into the game yet: every request answers "not available"
// through the callbacks' load failure (logged once), so only free claims and
// coin outcomes pay. The advertisement controller takes this place when it exists.
class RewardedAdvertisement {
 public:
  static constexpr int kNotAvailableCode = 3;
  static constexpr const char* kNotAvailable = "not available";

  static void Show(AdType adType, const std::string& adName, const AdCallbacks& callbacks);
};

}  // namespace pizzeria

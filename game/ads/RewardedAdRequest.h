#pragma once

#include <string>

#include "game/ads/AdCallbacks.h"

namespace pizzeria {

// Where the game asks for a rewarded advertisement. This build has no
// advertisement system yet: every request answers at once that no advertisement
// could be loaded ("not available", logged once), so callers take the path they
// take when the network has nothing to show.
class RewardedAdRequest {
 public:
  static void Show(const std::string& pAdName, const AdCallbacks& pAdCallbacks);
};

}  // namespace pizzeria

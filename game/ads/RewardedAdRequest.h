#pragma once

#include <string>

#include "game/ads/AdCallbacks.h"

namespace pizzeria {

// Where a modal asks for a rewarded advertisement: through the ad system of the run.
// A shop opened without the start scene has no ad system; its requests answer at
// once that no advertisement could be loaded (logged once), so the caller takes the
// path it takes when the network has nothing to show instead of losing the request.
class RewardedAdRequest {
 public:
  static void Show(const std::string& pAdName, const AdCallbacks& pAdCallbacks);
};

}  // namespace pizzeria

#pragma once

#include <functional>

#include "game/ads/AdError.h"
#include "game/ads/AdPaidValue.h"
#include "game/ads/AdReward.h"

namespace pizzeria {

// How an advertisement request reports back. Every member is optional: an empty
// one is not called. Results always arrive on the main thread.
struct AdCallbacks {
  std::function<void(const AdPaidValue&)> OnAdPaidCallback;
  std::function<void()> OnAdImpressionRecordedCallback;
  std::function<void()> OnAdClickedCallback;
  std::function<void()> OnAdFullScreenContentOpenedCallback;
  std::function<void()> OnAdFullScreenContentClosedCallback;
  std::function<void(const AdError*)> OnAdFullScreenContentFailedCallback;
  std::function<void(const AdReward&)> OnUserRewardEarnedCallback;
  std::function<void(const AdError&)> OnAdFailedToLoad;
};

}  // namespace pizzeria

#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/routine/Routine.h"
#include "game/ads/AdCallbacks.h"
#include "game/ui/CustomButtonModel.h"

namespace pizzeria {

class UIManager;

// The modal that pays the coins earned while the game was closed: the amount, a
// button that shows a rewarded advertisement for twice it, and a claim button for
// the single amount that appears only after three seconds, so that the
// advertisement is seen first.
class OfflineRewardModal {
 public:
  static constexpr double kClaimButtonDelaySeconds = 3.0;

  static void Open(UIManager& ui, std::int64_t pReward, const std::string& pAdName, AdCallbacks pAdButtonCallbacks,
                   std::function<void()> pClaimButtonCallback);
  static engine::Routine ShowLater(CustomButtonModel button, double seconds);
};

}  // namespace pizzeria

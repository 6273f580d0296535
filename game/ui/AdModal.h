#pragma once

#include <functional>
#include <string>

#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"

namespace pizzeria {

class UIManager;

// The reward offer: a picture, a title, a text and an accept button (an
// advertisement, or an action for a free first use); the refusal button appears
// only after three seconds of game time, so that the offer is seen first.
class AdModal {
 public:
  static constexpr double kNoThanksButtonDelaySeconds = 3.0;

  struct Offer {
    std::string image;
    std::string titleKey;
    std::string definitionKey;
    std::string rewardValue;
    std::string acceptKey;
    std::string noThanksKey;
    std::function<void()> noThanks;
  };

  // The advertisement form: accepting shows the placement's rewarded advertisement.
  static void OpenForAd(UIManager& ui, Offer offer, AdType adType, std::string adName, AdCallbacks callbacks);
  // The action form: accepting runs the action.
  static void OpenForAction(UIManager& ui, Offer offer, std::function<void()> action);
  // Closes and empties the offer; one closed unanswered gets its refusal.
  static void Reset(UIManager& ui);

 private:
  static void Open(UIManager& ui, Offer offer, bool adForm, std::function<void()> accept);
};

}  // namespace pizzeria

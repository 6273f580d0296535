#pragma once

#include <memory>
#include <optional>

#include "game/services/ReviewFlow.h"

namespace pizzeria {

// The store's review service is not on this machine: this local one prepares a
// flow at once and launches it as the in-game rating prompt over the HUD. The
// services settings can make either step fail, for tests.
class LocalReviewService {
 public:
  // A prepared request, or nothing when the service cannot prepare one.
  struct ReviewInfo {
    int request = 0;
  };
  std::optional<ReviewInfo> RequestReviewFlow();
  // The local service answers only while the HUD is calm: the progress slider's
  // celebration is over and no modal is open, so the prompt never covers what the
  // player opened.
  static bool ReadyToAnswer();
  // Shows the prompt; the flow finishes when the player answers (or it closes
  // with its screen), and fails at once when there is nothing to show it on.
  std::shared_ptr<ReviewFlow> LaunchReviewFlow(const ReviewInfo& info);

 private:
  int _prepared = 0;
};

}  // namespace pizzeria

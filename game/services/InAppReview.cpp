#include "game/services/InAppReview.h"

#include "engine/core/Log.h"
#include "game/services/EventLog.h"

namespace pizzeria {

InAppReview* InAppReview::Instance = nullptr;

void InAppReview::RequestReviewView() {
  ++_requestCount;
  EventLog::Shared().Append("review", "requested", {{"request", _requestCount}});
  // The in-game rating prompt and its store-page fallback are not built yet: the
  // request is written to the event log and nothing is shown.
  static bool told = false;
  if (!told) engine::Log::Message("the in-game rating prompt is not built yet: review requests are only logged");
  told = true;
}

void InAppReview::Awake() { Instance = this; }

void InAppReview::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(InAppReview)

}  // namespace pizzeria

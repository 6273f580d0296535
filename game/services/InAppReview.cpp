#include "game/services/InAppReview.h"

#include "engine/core/Log.h"

namespace pizzeria {

InAppReview* InAppReview::Instance = nullptr;

void InAppReview::RequestReviewView() {
  ++_requestCount;
  engine::Log::Message("In-app review requested");
}

void InAppReview::Awake() { Instance = this; }

void InAppReview::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(InAppReview)

}  // namespace pizzeria

/*
 * Runs a review request as two coroutines: RequestRoutine waits for the service and prepares a
 * flow, then LaunchRoutine shows it and waits for its end. _reviewInfo carries the prepared flow
 * from one to the other. The store page is the fallback when the launched flow ends in an error.
 */
#include "game/services/InAppReview.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceFactsSystem.h"
#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"

namespace pizzeria {

InAppReview* InAppReview::Instance = nullptr;

void InAppReview::RequestReviewView() {
  ++_requestCount;
  EventLog::Shared().Append("review", "requested", {{"request", _requestCount}});
  // Without force, a failed preparation ends with a log entry and no store page.
  _routine = StartCoroutine(RequestRoutine(false));
}

engine::Routine InAppReview::RequestRoutine(bool force) {
  if (!_reviewManager) _reviewManager = std::make_unique<LocalReviewService>();
  // The service answers on a later frame, as a store's would.
  do {
    // The wait comes before the test, so at least one frame passes even when the service is ready.
    co_await engine::NextFrame();
  } while (!LocalReviewService::ReadyToAnswer());
  const auto prepared = _reviewManager->RequestReviewFlow();
  if (!prepared) {
    EventLog::Shared().Append("review", "prepareFailed", {});
    if (force) OpenStorePage();
    co_return;
  }
  _reviewInfo = prepared;
  _launchRoutine = StartCoroutine(LaunchRoutine());
}

engine::Routine InAppReview::LaunchRoutine() {
  const std::shared_ptr<ReviewFlow> flow = _reviewManager->LaunchReviewFlow(*_reviewInfo);
  while (!flow->finished) co_await engine::NextFrame();
  // Dropped once the flow has finished, so each launch needs a fresh preparation.
  _reviewInfo.reset();
  if (flow->error) OpenStorePage();
}

void InAppReview::OpenStorePage() {
  const std::string& address = ServicesConfig::Current().storePageUrl;
  // An empty address skips the open call and counts as not opened.
  const bool opened = !address.empty() && engine().System<engine::DeviceFactsSystem>().facts().OpenURL(address);
  EventLog::Shared().Append("review", "storePage", {{"opened", opened}});
  if (!opened) engine::Log::Warning("the store page could not be opened (\"" + address + "\")");
}

void InAppReview::Awake() { Instance = this; }

void InAppReview::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(InAppReview)

}  // namespace pizzeria

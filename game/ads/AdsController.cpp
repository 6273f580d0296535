#include "game/ads/AdsController.h"

#include "engine/core/Log.h"

namespace pizzeria {

AdsController* AdsController::Instance = nullptr;

namespace {
// The error a refused request reports.
constexpr int kNoFill = 3;
}  // namespace

void AdsController::Awake() { Instance = this; }

void AdsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AdsController::ShowAd(AdType /*pAdType*/, const std::string& pAdName, AdCallbacks pAdCallbacks, bool /*pLockUI*/,
                           bool /*pResetPassiveAdManager*/) {
  RefuseRequest(pAdName, pAdCallbacks);
}

void AdsController::RefuseRequest(const std::string& pAdName, const AdCallbacks& pAdCallbacks) {
  static bool told = false;
  if (!told) {
    told = true;
    engine::Log::Message("no advertisement network is built in: the request for \"" + pAdName +
                         "\" and every later one answer that no advertisement is available");
  }
  if (pAdCallbacks.OnAdFullScreenContentFailedCallback) {
    const AdError error{kNoFill, "no advertisement is available"};
    pAdCallbacks.OnAdFullScreenContentFailedCallback(&error);
  }
}

void AdsController::Request(AdType pAdType, const std::string& pAdName, AdCallbacks pAdCallbacks) {
  if (AdsController* ads = Instance) {
    ads->ShowAd(pAdType, pAdName, std::move(pAdCallbacks), true, true);
    return;
  }
  RefuseRequest(pAdName, pAdCallbacks);
}

ENGINE_REGISTER_COMPONENT(AdsController)

}  // namespace pizzeria

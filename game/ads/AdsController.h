#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"

namespace pizzeria {

// The game's one door to rewarded advertisements. No advertisement network is built
// into the game yet: every request answers at once that no advertisement is available
// (the failure callback, never the reward), and the first one says so in the log.
class AdsController : public engine::Component {
 public:
  static AdsController* Instance;

  // Shows a rewarded advertisement of the placement; the reward arrives through the
  // record's reward callback. pLockUI has no effect.
  virtual void ShowAd(AdType pAdType, const std::string& pAdName, AdCallbacks pAdCallbacks, bool pLockUI,
                      bool pResetPassiveAdManager);
  // A request for which no advertisement can be shown: the failure callback only.
  static void RefuseRequest(const std::string& pAdName, const AdCallbacks& pAdCallbacks);
  // The controller of the running game, or none in a scene opened without one; then
  // the request is refused the same way.
  static void Request(AdType pAdType, const std::string& pAdName, AdCallbacks pAdCallbacks);

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AdsController>&) {}
};

}  // namespace pizzeria

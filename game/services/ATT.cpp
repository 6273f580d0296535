/*
 * Turns a numeric tracking answer into its name and passes it to the analytics controller, so 3 is
 * sent as "AUTHORIZED".
 */
#include "game/services/ATT.h"

#include "engine/core/Log.h"
#include "game/services/AnalyticsController.h"

namespace pizzeria {

const std::map<int, std::string>& ATT::StatusList() {
  static const std::map<int, std::string> list = {
      {0, "NOT_DETERMINED"}, {1, "RESTRICTED"}, {2, "DENIED"}, {3, "AUTHORIZED"}};
  return list;
}

void ATT::AuthorizationTrackingReceived(int status) {
  const auto named = StatusList().find(status);
  // A number outside the table, such as 7, ends here with a warning and no event.
  if (named == StatusList().end()) {
    engine::Log::Warning("tracking answer " + std::to_string(status) + " is not one the platform gives; not sent");
    return;
  }
  if (AnalyticsController* analytics = AnalyticsController::Instance)
    analytics->SendEvent("ATT", "status", named->second);
}

}  // namespace pizzeria

#pragma once

#include <map>
#include <string>

namespace pizzeria {

// The tracking-authorisation answers. The request only exists on iOS; here it does
// nothing, and an answer (from the platform or a test) goes out as the analytics
// event "ATT".
class ATT {
 public:
  static const std::map<int, std::string>& StatusList();
  static void RequestForAppTracking() {}
  static void AuthorizationTrackingReceived(int status);
};

}  // namespace pizzeria

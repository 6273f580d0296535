#pragma once

#include <string>

namespace pizzeria {

// One event as the analytics service received it; the value is kept as text
// ("3", "0.5", "AUTHORIZED"), empty for an event without parameter.
struct AnalyticsEvent {
  std::string eventName;
  std::string parameterName;
  std::string parameterValue;

  friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace pizzeria

#pragma once

#include <string>

#include "game/services/EventName.h"

namespace pizzeria {

// One event as the attribution service tracked it, with the token it went out under.
struct AttributionEvent {
  pizzeria::EventName EventName = pizzeria::EventName::TestEvent;
  std::string token;

  friend bool operator==(const AttributionEvent&, const AttributionEvent&) = default;
};

}  // namespace pizzeria

#pragma once

#include <cstdint>

namespace pizzeria {

// The install-attribution events the game tracks; each has a token at the service.
enum class EventName : std::int32_t {
  TestEvent = 0,
  Level2Unlock = 1,
  Level2Start = 2,
  Level3Unlock = 3,
  Level3Start = 4,
  Level4Unlock = 5,
  Level4Start = 6,
};

}  // namespace pizzeria

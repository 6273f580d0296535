#pragma once

#include <cstdint>

namespace pizzeria {

// Whether the boot has started the app-events service.
enum class StartAppEventsCallingStatus : std::int32_t {
  UnCalled = 0,
  Called = 1,
};

}  // namespace pizzeria

#pragma once

#include <cstdint>

namespace pizzeria {

// Where the cloud game services stand in their start-up.
enum class ServicesInitializationState : std::int32_t {
  Uninitialized = 0,
  Initializing = 1,
  Initialized = 2,
};

}  // namespace pizzeria

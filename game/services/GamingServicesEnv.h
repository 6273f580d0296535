#pragma once

#include <cstdint>

namespace pizzeria {

// The environment the cloud game services start in.
enum class GamingServicesEnv : std::int32_t {
  Production = 0,
  Development = 1,
};

}  // namespace pizzeria

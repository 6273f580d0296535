#pragma once

#include <cstdint>

namespace pizzeria {

// The answer of the games platform's sign-in.
enum class AuthenticateState : std::int32_t {
  Authenticated = 0,
  Unauthenticated = 1,
};

}  // namespace pizzeria

#pragma once

#include <cstdint>

namespace pizzeria {

// Where the save file lives. Only the local file exists; the boot step leaves the
// file alone for any other environment.
enum class Environments : std::int32_t {
  LOCAL = 0,
  API = 1,
};

}  // namespace pizzeria

#pragma once

#include <cstdint>

namespace pizzeria {

// How a preference value is stored and read back.
enum class DataType : std::int32_t {
  Int = 0,
  Float = 1,
  String = 2,
  Boolean = 3,
  Object = 4,
};

}  // namespace pizzeria

#pragma once

#include <cstdint>

namespace pizzeria {

// The kinds of stored number that can be counted up or down.
enum class IncrementalAndDecreaseableDataType : std::int32_t {
  Int = 0,
  Float = 1,
};

}  // namespace pizzeria

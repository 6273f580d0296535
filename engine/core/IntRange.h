#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Whole numbers held inside int, so that counts and money stop at the end of the
// range instead of wrapping round to the other end.
class IntRange {
 public:
  static constexpr long long kLowest = std::numeric_limits<int>::min();
  static constexpr long long kHighest = std::numeric_limits<int>::max();

  // A wider whole number, held at the nearer end of int's range.
  static constexpr int Clamp(long long value) { return static_cast<int>(std::clamp(value, kLowest, kHighest)); }
  // A real number toward zero, held inside int; not-a-number reads as 0.
  static int Truncate(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(std::trunc(value), static_cast<double>(kLowest), static_cast<double>(kHighest)));
  }
  // a + b, held inside int.
  static constexpr int Add(int a, int b) { return Clamp(static_cast<long long>(a) + b); }
};

}  // namespace engine

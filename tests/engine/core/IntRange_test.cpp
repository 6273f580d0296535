/*
 * Checks that wide integers, sums and real numbers are held at the ends of int when they do not
 * fit.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "engine/core/IntRange.h"

using engine::IntRange;

TEST(IntRange, HoldsWholeNumbersAtTheEndsOfIntInsteadOfWrapping) {
  struct Case {
    long long value;
    int held;
  };
  // The LL suffix makes the sums just outside int in long long, so the cases themselves do not
  // overflow.
  const Case cases[] = {{0, 0},
                        {-5, -5},
                        {INT_MAX, INT_MAX},
                        {INT_MAX + 1LL, INT_MAX},
                        {INT_MIN - 1LL, INT_MIN},
                        {LLONG_MAX, INT_MAX},
                        {LLONG_MIN, INT_MIN}};
  for (const Case& c : cases) EXPECT_EQ(IntRange::Clamp(c.value), c.held) << c.value;
  EXPECT_EQ(IntRange::Add(INT_MAX, 1), INT_MAX);
  EXPECT_EQ(IntRange::Add(INT_MIN, -1), INT_MIN);
  EXPECT_EQ(IntRange::Add(2, -3), -1);
}

TEST(IntRange, TruncatesRealNumbersTowardZeroAndReadsNotANumberAsZero) {
  struct Case {
    double value;
    int held;
  };
  // The fraction is dropped, not floored: -2.9 gives -2, not -3. NaN compares false with both
  // ends, so it needs an answer of its own.
  const Case cases[] = {{2.9, 2},
                        {-2.9, -2},
                        {1e10, INT_MAX},
                        {-1e10, INT_MIN},
                        {std::numeric_limits<double>::infinity(), INT_MAX},
                        {std::numeric_limits<double>::quiet_NaN(), 0}};
  for (const Case& c : cases) EXPECT_EQ(IntRange::Truncate(c.value), c.held) << c.value;
}

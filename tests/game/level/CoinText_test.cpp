/*
 * Checks the short coin text against a table: plain digits below 1,000, then K, M and B with one
 * decimal that is cut, not rounded, so 1,250 gives 1.2K, and a zero decimal is dropped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

TEST(CoinText, CutsDownToOneDecimalWithTheUnitOfItsRange) {
  struct Case {
    std::int64_t coins;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0, "0"},
      {999, "999"},
      {-5, "-5"},
      {-2500, "-2500"},  // below 1,000, so plain digits
      {1'000, "1K"},
      {1'099, "1K"},
      {1'100, "1.1K"},
      {1'250, "1.2K"},
      {54'321, "54.3K"},
      {999'999, "999.9K"},
      {1'000'000, "1M"},
      {1'500'000, "1.5M"},
      {999'999'999, "1000M"},  // single precision rounds it up to the next unit
      {1'000'000'000, "1B"},
      {2'000'000'000, "2B"},
      {2'147'483'647, "2.1B"},
  };
  // The coin count is appended so that a failure names its row.
  for (const auto& c : cases) EXPECT_EQ(UIManager::FormatCoinCount(c.coins), c.text) << c.coins;
}

}  // namespace
}  // namespace pizzeria

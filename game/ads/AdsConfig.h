#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pizzeria {

// How the house advertisement network behaves (assets/config/ads.json).
struct AdsConfig {
  struct Placement {
    std::string token;
    // The shops its promotions show, taken in turn.
    std::vector<std::string> shops;
  };

  double loadLatencySeconds = 0.4;  // real time from a load request to its answer
  double fillRate = 1;              // share of loads that get an advertisement
  double showFailureRate = 0;       // share of shows that fail to open
  double watchSeconds = 5;          // a promotion watched this long earns its reward
  std::int64_t paidValueMicros = 0;
  std::string currencyCode = "USD";
  std::string connectivityAddress;
  double connectivityTimeoutSeconds = 3;
  std::vector<Placement> placements;

  const Placement* Find(std::string_view token) const;

  // Reads the file's text; on a mistake returns nullopt with a message naming source.
  static std::optional<AdsConfig> Parse(std::string_view text, std::string_view source, std::string& error);
};

}  // namespace pizzeria

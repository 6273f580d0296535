/*
 * Turns JSON text into advertisement settings, or into one message that starts with the source's
 * name. The first mistake ends the read, so a caller gets a complete config or none.
 */
#include "game/ads/AdsConfig.h"

#include <nlohmann/json.hpp>

namespace pizzeria {

// The first placement wins when a token is listed twice. The pointer leads into `placements` and
// dies when that vector changes.
const AdsConfig::Placement* AdsConfig::Find(std::string_view token) const {
  for (const Placement& placement : placements) {
    if (placement.token == token) return &placement;
  }
  return nullptr;
}

std::optional<AdsConfig> AdsConfig::Parse(std::string_view text, std::string_view source, std::string& error) {
  // With exceptions off, malformed text comes back as a discarded value.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = std::string(source) + ": not a JSON object";
    return std::nullopt;
  }
  AdsConfig config;
  // Set before each read, so that the catch below can name the key that threw.
  std::string field;
  try {
    // A missing key keeps its default and passes; both bounds are allowed. A fillRate of 1 is
    // taken, 1.5 is refused as out of range.
    auto number = [&](const char* name, double& out, double low, double high) {
      field = name;
      if (!root.contains(name)) return true;
      out = root.at(name).get<double>();
      return out >= low && out <= high;
    };
    if (!number("loadLatencySeconds", config.loadLatencySeconds, 0, 60) || !number("fillRate", config.fillRate, 0, 1) ||
        !number("showFailureRate", config.showFailureRate, 0, 1) ||
        !number("watchSeconds", config.watchSeconds, 0, 120) ||
        !number("connectivityTimeoutSeconds", config.connectivityTimeoutSeconds, 0.1, 60)) {
      error = std::string(source) + ": \"" + field + "\" is out of range";
      return std::nullopt;
    }
    field = "paidValueMicros";
    config.paidValueMicros = root.value("paidValueMicros", std::int64_t{0});
    field = "currencyCode";
    config.currencyCode = root.value("currencyCode", std::string("USD"));
    field = "connectivityAddress";
    config.connectivityAddress = root.value("connectivityAddress", std::string());
    field = "placements";
    for (const nlohmann::json& entry : root.value("placements", nlohmann::json::array())) {
      Placement placement;
      placement.token = entry.at("token").get<std::string>();
      placement.shops = entry.value("shops", std::vector<std::string>{});
      if (placement.token.empty() || placement.shops.empty()) {
        error = std::string(source) + ": a placement needs a token and at least one shop";
        return std::nullopt;
      }
      config.placements.push_back(std::move(placement));
    }
  } catch (const nlohmann::json::exception& e) {
    error = std::string(source) + ": \"" + field + "\": " + e.what();
    return std::nullopt;
  }
  return config;
}

}  // namespace pizzeria

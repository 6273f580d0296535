#include "game/services/ServicesConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace pizzeria {
namespace {

ServicesConfig& Stored() {
  static ServicesConfig config;
  return config;
}

}  // namespace

ServicesConfig ServicesConfig::Load(const std::filesystem::path& file) {
  ServicesConfig config;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    engine::Log::Warning("no services settings in " + file.string() + ": the outside services stay off");
    return config;
  }
  try {
    const nlohmann::json root = nlohmann::json::parse(in);
    const nlohmann::json none = nlohmann::json::object();
    const nlohmann::json& analytics = root.value("analytics", none);
    const nlohmann::json& attribution = root.value("attribution", none);
    config.analyticsDependenciesAvailable = analytics.value("dependenciesAvailable", true);
    config.pushToken = analytics.value("pushToken", "");
    config.attributionAppToken = attribution.value("appToken", "");
    config.attributionEnvironment = attribution.value("environment", "sandbox");
    config.adRevenueSource = attribution.value("adRevenueSource", "");
    for (const auto& [name, token] : attribution.value("eventTokens", none).items()) {
      config.attributionEventTokens[name] = token.get<std::string>();
    }
    config.appEventsAppId = root.value("appEvents", none).value("appId", "");
    config.signInFails = root.value("gamingServices", none).value("signInFails", false);
    config.privacyPolicyUrl = root.value("privacyPolicyUrl", "");
    config.storePageUrl = root.value("storePageUrl", "");
    config.eventLogRotateBytes = root.value("eventLogRotateBytes", config.eventLogRotateBytes);
  } catch (const std::exception& error) {
    engine::Log::Warning(file.string() + ": " + error.what() + "; the outside services stay off");
    return ServicesConfig{};
  }
  for (std::string* address : {&config.privacyPolicyUrl, &config.storePageUrl}) {
    if (!address->empty() && !address->starts_with("https://")) {
      engine::Log::Warning(file.string() + ": \"" + *address + "\" is not an https address; not opened");
      address->clear();
    }
  }
  return config;
}

const ServicesConfig& ServicesConfig::Current() { return Stored(); }

void ServicesConfig::SetCurrent(ServicesConfig config) { Stored() = std::move(config); }

}  // namespace pizzeria

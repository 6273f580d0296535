#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>

namespace pizzeria {

// The identifiers and tokens of the outside services, read from
// assets/config/services.json at start-up so that none of them lives in code.
struct ServicesConfig {
  bool analyticsDependenciesAvailable = true;
  std::string pushToken;
  std::string attributionAppToken;
  std::string attributionEnvironment = "sandbox";
  std::string adRevenueSource;
  // The game's attribution event name ("level-2-start") to its token.
  std::map<std::string, std::string, std::less<>> attributionEventTokens;
  std::string appEventsAppId;
  bool signInFails = false;
  // The local review service can be made to fail its two steps, for tests.
  bool reviewPrepareFails = false;
  bool reviewLaunchFails = false;
  // Achievement name ("Welcome") to its identifiers on the Android and iOS platforms.
  std::map<std::string, std::pair<std::string, std::string>, std::less<>> achievementIds;
  std::string privacyPolicyUrl;
  std::string storePageUrl;
  std::uintmax_t eventLogRotateBytes = 4u * 1024u * 1024u;

  // Reads the file; a missing or bad file is logged (naming the file and place) and
  // leaves the defaults: no tokens, so the services stay off.
  static ServicesConfig Load(const std::filesystem::path& file);

  static const ServicesConfig& Current();
  static void SetCurrent(ServicesConfig config);
};

}  // namespace pizzeria

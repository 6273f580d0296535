/*
 * Turns the JSON settings file into a ServicesConfig and holds the one copy the process uses. Load
 * only returns a value; the rest of the program sees it through Current once SetCurrent has stored
 * it. A missing key takes its default, while a value of the wrong type throws and makes Load drop
 * the whole file.
 */
#include "game/services/ServicesConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace pizzeria {
namespace {

// Built on first use, so Current gives the defaults even before SetCurrent has run.
ServicesConfig& Stored() {
  static ServicesConfig config;
  return config;
}

// The result refers into parent, or to a shared empty object when the section is absent, so parent
// must outlive it. Lookups in the empty object all take their fallbacks, which lets callers chain
// sections without checking each one.
const nlohmann::json& Section(const nlohmann::json& parent, const char* name) {
  static const nlohmann::json empty = nlohmann::json::object();
  if (!parent.contains(name)) return empty;
  const nlohmann::json& section = parent.at(name);
  if (!section.is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
  return section;
}

std::string Text(const nlohmann::json& section, const std::string& key, const char* fallback = "") {
  if (!section.contains(key)) return fallback;
  const nlohmann::json& value = section.at(key);
  if (!value.is_string()) throw std::runtime_error("\"" + key + "\" is not a text");
  return value.get<std::string>();
}

bool Flag(const nlohmann::json& section, const char* key, bool fallback) {
  if (!section.contains(key)) return fallback;
  const nlohmann::json& value = section.at(key);
  if (!value.is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not true or false");
  return value.get<bool>();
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
    const nlohmann::json& analytics = Section(root, "analytics");
    const nlohmann::json& attribution = Section(root, "attribution");
    config.analyticsDependenciesAvailable = Flag(analytics, "dependenciesAvailable", true);
    config.pushToken = Text(analytics, "pushToken");
    config.attributionAppToken = Text(attribution, "appToken");
    config.attributionEnvironment = Text(attribution, "environment", "sandbox");
    config.adRevenueSource = Text(attribution, "adRevenueSource");
    const nlohmann::json& tokens = Section(attribution, "eventTokens");
    // Read again by name rather than from the pair, so that a token that is not a text is reported
    // with its key.
    for (const auto& [name, token] : tokens.items()) config.attributionEventTokens[name] = Text(tokens, name);
    config.appEventsAppId = Text(Section(root, "appEvents"), "appId");
    const nlohmann::json& games = Section(root, "gamingServices");
    config.signInFails = Flag(games, "signInFails", false);
    const nlohmann::json& achievements = Section(games, "achievements");
    for (const auto& [name, ids] : achievements.items()) {
      const nlohmann::json& entry = Section(achievements, name.c_str());
      // An entry that names only one platform leaves the other identifier empty.
      config.achievementIds[name] = {Text(entry, "android"), Text(entry, "ios")};
    }
    const nlohmann::json& review = Section(root, "review");
    config.reviewPrepareFails = Flag(review, "prepareFails", false);
    config.reviewLaunchFails = Flag(review, "launchFails", false);
    config.privacyPolicyUrl = Text(root, "privacyPolicyUrl");
    config.storePageUrl = Text(root, "storePageUrl");
    if (root.contains("eventLogRotateBytes")) {
      config.eventLogRotateBytes = root.at("eventLogRotateBytes").get<std::uintmax_t>();
    }
  } catch (const std::exception& error) {
    engine::Log::Warning(file.string() + ": " + error.what() + "; the outside services stay off");
    // A fresh object, not the partly filled one: a wrong type in the review section also discards
    // the tokens read before it.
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

// Assigns into the same object, so a reference taken from Current earlier shows the new values,
// but references to its strings or map entries must not be kept across this call.
void ServicesConfig::SetCurrent(ServicesConfig config) { Stored() = std::move(config); }

}  // namespace pizzeria

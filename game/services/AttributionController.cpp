/*
 * Maps the game's event names to tokens and records those that have one. Awake fills EventList
 * from the settings and decides whether the service is started; SendEvent by name resolves to the
 * enum overload, which does the checks and the recording. The token table and the device token are
 * static, so they outlive the component, and a device token can be set without an instance.
 */
#include "game/services/AttributionController.h"

#include "engine/core/Log.h"
#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"

namespace pizzeria {

AttributionController* AttributionController::Instance = nullptr;

std::map<EventName, std::string> AttributionController::EventList = {{EventName::TestEvent, ""}};
std::string AttributionController::_deviceToken;

const std::map<std::string, EventName, std::less<>> AttributionController::EventNameWithStringName = {
    {"level-2-start", EventName::Level2Start}, {"level-2-unlock", EventName::Level2Unlock},
    {"level-3-start", EventName::Level3Start}, {"level-3-unlock", EventName::Level3Unlock},
    {"level-4-start", EventName::Level4Start}, {"level-4-unlock", EventName::Level4Unlock},
};

void AttributionController::Awake() {
  Instance = this;
  const ServicesConfig& config = ServicesConfig::Current();
  for (const auto& [name, event] : EventNameWithStringName) {
    // A name missing from the settings gets an empty token, which overwrites an earlier one and
    // keeps that event from being sent.
    const auto token = config.attributionEventTokens.find(name);
    EventList[event] = token == config.attributionEventTokens.end() ? std::string() : token->second;
  }
  // A value already set on the component wins; the settings only fill a gap.
  if (appToken.empty()) appToken = config.attributionAppToken;
  if (targetEnvironment.empty()) targetEnvironment = config.attributionEnvironment;
  _isStarted = !appToken.empty();
  if (_isStarted) {
    engine::Log::Message("attribution started (" + targetEnvironment + ", local)");
  }
}

void AttributionController::DeviceTokenSetter(const std::string& value) {
  _deviceToken = value;
  EventLog::Shared().Append("attribution", "pushToken", {{"token", value}});
}

const std::string& AttributionController::deviceToken() { return _deviceToken; }

void AttributionController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AttributionController::SendEvent(const std::string& pEventName) {
  const auto named = EventNameWithStringName.find(pEventName);
  if (named == EventNameWithStringName.end()) {
    engine::Log::Warning("Attribution event \"" + pEventName + "\" is not one of the game's events; not sent");
    return;
  }
  SendEvent(named->second);
}

void AttributionController::SendEvent(EventName pEventName) {
  const auto token = EventList.find(pEventName);
  // An event without a token is dropped silently, unlike an unknown name, which is logged.
  if (token == EventList.end() || token->second.empty()) return;
  if (!_isStarted) return;
  std::string name;
  // Looks the name up backwards. Each event appears once in the table, so at most one name
  // matches: Level2Start gives "level-2-start".
  for (const auto& [text, event] : EventNameWithStringName) {
    if (event == pEventName) name = text;
  }
  EventLog::Shared().Append("attribution", name, {{"token", token->second}});
  _trackedEvents.push_back({pEventName, token->second});
}

ENGINE_REGISTER_COMPONENT(AttributionController)

}  // namespace pizzeria

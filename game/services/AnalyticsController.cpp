/*
 * Funnels every SendEvent overload into Record, which writes to the shared event log, the message
 * log and the in-memory list. Awake decides whether Record accepts anything, and loads the saved
 * push token before a configured one is considered. The first usable token goes to the attribution
 * controller and into local storage.
 */
#include "game/services/AnalyticsController.h"

#include <sstream>
#include <utility>

#include "engine/core/Log.h"
#include "game/persistence/DatabaseController.h"
#include "game/services/AttributionController.h"
#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"

namespace pizzeria {
namespace {

template <typename T>
std::string AsText(T value) {
  // Default stream formatting keeps six significant digits: 0.5 becomes "0.5", but 1234567.0
  // becomes "1.23457e+06". Only the in-memory event and the message use this text; the event log
  // gets the number itself.
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

AnalyticsController* AnalyticsController::Instance = nullptr;

void AnalyticsController::Awake() {
  Instance = this;
  // The dependency check answers at once on this machine, before the first frame.
  const ServicesConfig& config = ServicesConfig::Current();
  if (!config.analyticsDependenciesAvailable) {
    engine::Log::Message("analytics dependencies are not available: events of this run are dropped");
    return;
  }
  _analyticsInitialized = true;
  // Must be read before OnTokenReceived runs, which judges by it whether a token was already
  // handed over.
  _storedPushToken = DatabaseController::GetDataFromLocal<std::optional<std::string>>("pushToken");
  if (!config.pushToken.empty()) OnTokenReceived(config.pushToken);
}

void AnalyticsController::OnTokenReceived(const std::string& token) {
  if (_storedPushToken && !_storedPushToken->empty()) return;
  if (token.empty() || (_storedPushToken && token == *_storedPushToken)) return;
  AttributionController::DeviceTokenSetter(token);
  DatabaseController::SetDataInLocal("pushToken", std::optional<std::string>(token));
  // Updated along with the saved copy, so a second token in the same run is turned away too.
  _storedPushToken = token;
}

void AnalyticsController::OnDestroy() {
  // A newer instance may have taken the pointer over in Awake; it must not be cleared by the older
  // one.
  if (Instance == this) Instance = nullptr;
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue) {
  Record({eventName, parameterName, parameterValue}, parameterValue);
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    int parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)}, parameterValue);
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    std::int64_t parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)}, parameterValue);
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    float parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)}, parameterValue);
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    double parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)}, parameterValue);
}

// The null value is never used, because Record leaves the parameters object empty when the
// parameter name is empty.
void AnalyticsController::SendEvent(const std::string& eventName) { Record({eventName, {}, {}}, nullptr); }

void AnalyticsController::Record(AnalyticsEvent event, nlohmann::json value) {
  if (!_analyticsInitialized) return;
  nlohmann::json parameters = nlohmann::json::object();
  if (!event.parameterName.empty()) parameters[event.parameterName] = std::move(value);
  EventLog::Shared().Append("analytics", event.eventName, std::move(parameters));
  engine::Log::Message("Analytics event \"" + event.eventName + "\"" +
                       (event.parameterName.empty() ? "" : " " + event.parameterName + "=" + event.parameterValue));
  // Moved last, since the lines above still read the event's fields.
  _sentEvents.push_back(std::move(event));
}

ENGINE_REGISTER_COMPONENT(AnalyticsController)

}  // namespace pizzeria

#include "game/services/AnalyticsController.h"

#include <sstream>
#include <utility>

#include "engine/core/Log.h"

namespace pizzeria {
namespace {

template <typename T>
std::string AsText(T value) {
  std::ostringstream text;
  text << value;
  return text.str();
}

}  // namespace

AnalyticsController* AnalyticsController::Instance = nullptr;

void AnalyticsController::Awake() {
  Instance = this;
  // The local service has no platform dependencies to wait for.
  _analyticsInitialized = true;
}

void AnalyticsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    const std::string& parameterValue) {
  Record({eventName, parameterName, parameterValue});
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    int parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)});
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    std::int64_t parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)});
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    float parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)});
}

void AnalyticsController::SendEvent(const std::string& eventName, const std::string& parameterName,
                                    double parameterValue) {
  Record({eventName, parameterName, AsText(parameterValue)});
}

void AnalyticsController::SendEvent(const std::string& eventName) { Record({eventName, {}, {}}); }

void AnalyticsController::Record(AnalyticsEvent event) {
  if (!_analyticsInitialized) return;
  engine::Log::Message("Analytics event \"" + event.eventName + "\"" +
                       (event.parameterName.empty() ? "" : " " + event.parameterName + "=" + event.parameterValue));
  _sentEvents.push_back(std::move(event));
}

ENGINE_REGISTER_COMPONENT(AnalyticsController)

}  // namespace pizzeria

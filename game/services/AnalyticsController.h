#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/AnalyticsEvent.h"

namespace pizzeria {

// The game's named events with one parameter. The analytics service of the phone
// platforms is not on this machine: this local service appends each event to the
// event log (events.jsonl) and keeps the events of the run in memory, where tests
// and tools read them. Before the first frame it checks its dependencies (the
// services settings say whether they are there) and only then takes events; the
// push-messaging token arrives through the same settings. Lives for the whole run.
class AnalyticsController : public engine::Component {
 public:
  static AnalyticsController* Instance;

  // Events are dropped until the service is ready (at creation for the local one).
  void SendEvent(const std::string& eventName, const std::string& parameterName, const std::string& parameterValue);
  void SendEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
  void SendEvent(const std::string& eventName, const std::string& parameterName, std::int64_t parameterValue);
  void SendEvent(const std::string& eventName, const std::string& parameterName, float parameterValue);
  void SendEvent(const std::string& eventName, const std::string& parameterName, double parameterValue);
  void SendEvent(const std::string& eventName);

  bool analyticsInitialized() const { return _analyticsInitialized; }
  // Every event received in this run, oldest first.
  const std::vector<AnalyticsEvent>& sentEvents() const { return _sentEvents; }

  // The push-messaging service's token-received event: the first token is handed to
  // the attribution service and saved under "pushToken"; later tokens are ignored.
  void OnTokenReceived(const std::string& token);

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AnalyticsController>&) {}

 private:
  void Record(AnalyticsEvent event, nlohmann::json value);

  bool _analyticsInitialized = false;
  // The token saved when the service started; none or empty lets one token through.
  std::optional<std::string> _storedPushToken;
  std::vector<AnalyticsEvent> _sentEvents;
};

}  // namespace pizzeria

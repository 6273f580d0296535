#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/AnalyticsEvent.h"

namespace pizzeria {

// The game's named events with one parameter. The analytics service of the phone
// platforms is not on this machine: this local service writes each event to the
// debug log and keeps the events of the run in memory, where tests and tools read
// them. Lives for the whole run, across scene changes.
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

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AnalyticsController>&) {}

 private:
  void Record(AnalyticsEvent event);

  bool _analyticsInitialized = false;
  std::vector<AnalyticsEvent> _sentEvents;
};

}  // namespace pizzeria

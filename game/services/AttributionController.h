#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/AttributionEvent.h"
#include "game/services/EventName.h"

namespace pizzeria {

// The install-attribution events ("level-2-start", "level-3-unlock", ...). The
// attribution service of the phone platforms is not on this machine: this local
// service appends each tracked event to the event log (events.jsonl) and keeps the
// events of the run in memory, where tests and tools read them. The app token and
// the event tokens come from the services settings; without an app token the
// service is never started and events have no effect. Lives for the whole run.
class AttributionController : public engine::Component {
 public:
  static AttributionController* Instance;

  // The token of every event, filled from the services settings when the service
  // is created; an empty token is never sent.
  static std::map<pizzeria::EventName, std::string> EventList;
  // The game's event names.
  static const std::map<std::string, pizzeria::EventName, std::less<>> EventNameWithStringName;

  // By the game's name; a name outside the table is logged and dropped.
  void SendEvent(const std::string& pEventName);
  void SendEvent(pizzeria::EventName pEventName);

  // Hands a push-messaging token to the service as the device's token.
  static void DeviceTokenSetter(const std::string& value);
  static const std::string& deviceToken();

  // The app's token at the service (scene value, else the services settings);
  // empty leaves the service off.
  std::string appToken;
  // "sandbox" or "production" (scene value, else the services settings).
  std::string targetEnvironment;

  bool isStarted() const { return _isStarted; }
  // Every event tracked in this run, oldest first.
  const std::vector<AttributionEvent>& trackedEvents() const { return _trackedEvents; }

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AttributionController>& t) {
    t.Field("appToken", &AttributionController::appToken);
    t.Field("targetEnvironment", &AttributionController::targetEnvironment);
  }

 private:
  static std::string _deviceToken;
  bool _isStarted = false;
  std::vector<AttributionEvent> _trackedEvents;
};

}  // namespace pizzeria

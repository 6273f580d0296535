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
// service writes each tracked event to the debug log and keeps the events of the
// run in memory, where tests and tools read them. Without an app token the service
// is never started and events have no effect. Lives for the whole run.
class AttributionController : public engine::Component {
 public:
  static AttributionController* Instance;

  // The token of every event; an empty token is never sent.
  static const std::map<pizzeria::EventName, std::string> EventList;
  // The game's event names.
  static const std::map<std::string, pizzeria::EventName, std::less<>> EventNameWithStringName;

  // By the game's name; a name outside the table is logged and dropped.
  void SendEvent(const std::string& pEventName);
  void SendEvent(pizzeria::EventName pEventName);

  // The app's token at the service (scene value); empty leaves the service off.
  std::string appToken;

  bool isStarted() const { return _isStarted; }
  // Every event tracked in this run, oldest first.
  const std::vector<AttributionEvent>& trackedEvents() const { return _trackedEvents; }

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AttributionController>& t) {
    t.Field("appToken", &AttributionController::appToken);
  }

 private:
  bool _isStarted = false;
  std::vector<AttributionEvent> _trackedEvents;
};

}  // namespace pizzeria

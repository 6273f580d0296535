#include "game/services/AppEventsController.h"

#include "engine/core/Log.h"
#include "game/services/EventLog.h"
#include "game/services/ServicesConfig.h"

namespace pizzeria {

AppEventsController* AppEventsController::Instance = nullptr;

void AppEventsController::Awake() { Instance = this; }

void AppEventsController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void AppEventsController::StartAppEvents() {
  _isCalled = StartAppEventsCallingStatus::Called;
  if (_isActivated) return;
  // The local service is initialised as soon as it is asked and activates at once.
  _isActivated = true;
  engine::Log::Message("app events started");
  EventLog::Shared().Append("appEvents", "activateApp", {{"appId", ServicesConfig::Current().appEventsAppId}});
}

ENGINE_REGISTER_COMPONENT(AppEventsController)

}  // namespace pizzeria

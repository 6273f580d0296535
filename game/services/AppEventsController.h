#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/StartAppEventsCallingStatus.h"

namespace pizzeria {

// The social network's app-events service, started once by the boot. The service is
// not on this machine: starting it activates the local stand-in, which the game
// sends no events. Lives for the whole run.
class AppEventsController : public engine::Component {
 public:
  static AppEventsController* Instance;

  void StartAppEvents();

  StartAppEventsCallingStatus isCalled() const { return _isCalled; }
  bool isActivated() const { return _isActivated; }

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<AppEventsController>&) {}

 private:
  StartAppEventsCallingStatus _isCalled = StartAppEventsCallingStatus::UnCalled;
  bool _isActivated = false;
};

}  // namespace pizzeria

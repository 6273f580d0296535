#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/stations/StationController.h"

namespace pizzeria {

// The cone desk: its chef makes one cone (or the kind the scene gives the desk)
// every `_operationSpeed` seconds. While the serving stack is full the chef rests
// and the timer stands still.
class ConeStationController : public StationController {
 public:
  static constexpr const char* kChefFlag = "isAnimationActive";

  void Start() override;
  void Update() override;

  static void RegisterFields(engine::FieldTable<ConeStationController>& t) {
    t.Inherit<StationController>().Field("_coneChefAnimation", &ConeStationController::_coneChefAnimation);
  }

 private:
  engine::Handle<engine::Animator> _coneChefAnimation;
};

}  // namespace pizzeria

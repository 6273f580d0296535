/*
 * Drives the cone chef's animation and timer; the base Start leaves the timer at a full interval,
 * so the first cone comes on the first update that finds room.
 */
#include "game/stations/ConeStationController.h"

#include "engine/core/Time.h"

namespace pizzeria {

void ConeStationController::Start() {
  StationController::Start();
  if (engine::Animator* chef = _coneChefAnimation.get()) chef->SetBool(kChefFlag, true);
}

void ConeStationController::Update() {
  engine::Animator* chef = _coneChefAnimation.get();
  if (IsServingStackFull()) {
    if (chef) chef->SetBool(kChefFlag, false);
    return;
  }
  if (chef && !chef->GetBool(kChefFlag)) chef->SetBool(kChefFlag, true);
  _elapsedTime += static_cast<float>(time().deltaTime());
  if (_elapsedTime < _operationSpeed) return;
  // Time past the interval is dropped: after 3.02 of 3 seconds the next wait starts at 0.
  _elapsedTime = 0;
  // The first cone stands on the stack area itself.
  ProduceServedItem(1);
}

ENGINE_REGISTER_COMPONENT(ConeStationController)

}  // namespace pizzeria

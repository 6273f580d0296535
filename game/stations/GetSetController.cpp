/*
 * Links a trigger zone to its station: Start looks the station up once, and GetInteractionHandler
 * asks it for room on each call.
 */
#include "game/stations/GetSetController.h"

#include "engine/core/Log.h"
#include "game/stations/StationController.h"

namespace pizzeria {

void GetSetController::Start() {
  engine::GameObject* station = _parentStation.get();
  _stationController = station ? station->GetComponent<StationController>() : nullptr;
  if (!_stationController) {
    engine::Log::Error("GetSetController on " + gameObject().Path() +
                       ": _parentStation names no object with a station; carriers ignore this zone");
    return;
  }
  ServedProductType = _stationController->ServedProductType;
  ReceivedProductType = _stationController->ReceivedProductType;
}

engine::GameObject* GetSetController::GetInteractionHandler() const {
  StationController* station = _stationController.get();
  // A zone whose Start found no station gives the same null as a full one, so one check covers
  // both.
  if (!station || !station->CapacityCheckerForReceivingArea()) return nullptr;
  return _parentStation.get();
}

ENGINE_REGISTER_COMPONENT(GetSetController)

}  // namespace pizzeria

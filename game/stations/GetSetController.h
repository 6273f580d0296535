#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

class StationController;

// Sits on each trigger zone of a station. The zone's tag ("Server", "Receiver" or
// "Trash") says what carriers do there; this component names the station and its
// kinds as they were when the zone started.
class GetSetController : public engine::Component {
 public:
  ObjectType ServedProductType = ObjectType::Pizza;
  ObjectType ReceivedProductType = ObjectType::Pizza;

  // The station's object while its receiving area has room, none otherwise.
  engine::GameObject* GetInteractionHandler() const;
  // The station's object, always.
  engine::GameObject* SetInteractionHandler() const { return _parentStation.get(); }
  StationController* stationController() const { return _stationController.get(); }

  void Start() override;

  static void RegisterFields(engine::FieldTable<GetSetController>& t) {
    t.Field("_parentStation", &GetSetController::_parentStation);
  }

 private:
  engine::Handle<engine::GameObject> _parentStation;
  engine::Handle<StationController> _stationController;
};

}  // namespace pizzeria

#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/props/DoorController.h"

namespace pizzeria {

// Sits on each trigger volume of a door ("DoorTag", "DoorBackSideTag") and names
// the door the volume belongs to.
class DoorHelper : public engine::Component {
 public:
  DoorController* GetDoorController() const { return _doorController.get(); }

  static void RegisterFields(engine::FieldTable<DoorHelper>& t) {
    t.Field("_doorController", &DoorHelper::_doorController);
  }

 private:
  engine::Handle<DoorController> _doorController;
};

}  // namespace pizzeria

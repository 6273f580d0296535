#pragma once

#include "engine/core/Component.h"

namespace pizzeria {

// A door that carriers open and close with their door ray: every carrier whose ray
// starts hitting one of the door's trigger volumes asks it to open, and asks it to
// close when its ray stops hitting. The kinds of door (single, main, bar) give the
// requests their motion.
class DoorController : public engine::Component {
 public:
  // isBackSideOfBarDoor: the hit volume is the door's back side ("DoorBackSideTag").
  virtual void OpenDoorController(bool isBackSideOfBarDoor) = 0;
  virtual void CloseDoorController() = 0;
};

}  // namespace pizzeria

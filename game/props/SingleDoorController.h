#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/props/DoorController.h"

namespace pizzeria {

// A one-leaf door that turns about its hinge: to the yaw DoorOpen while people pass,
// back to DoorClosed behind the last one.
class SingleDoorController : public DoorController {
 public:
  bool IsOpen() const override;
  bool IsClose() const override;

  void Awake() override;

  static void RegisterFields(engine::FieldTable<SingleDoorController>& t) {
    t.Inherit<DoorController>()
        .Field("Door", &SingleDoorController::Door)
        .Field("DoorOpen", &SingleDoorController::DoorOpen)
        .Field("DoorClosed", &SingleDoorController::DoorClosed);
  }

 protected:
  engine::Routine OpenDoor() override;
  engine::Routine CloseDoor() override;

 private:
  engine::Routine TurnLeaf(float yaw, bool opening);

  engine::Handle<engine::GameObject> Door;
  float DoorOpen = 90;
  float DoorClosed = 0;
};

}  // namespace pizzeria

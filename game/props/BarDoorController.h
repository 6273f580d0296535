#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/props/DoorController.h"

namespace pizzeria {

// Two swinging leaves that open away from the side a person comes from and fall
// back to DoorClosed behind the last one.
class BarDoorController : public DoorController {
 public:
  bool IsOpen() const override;
  bool IsClose() const override;
  float CurrentDoorOpen() const { return currentDoorOpen; }

  void Awake() override;

  static void RegisterFields(engine::FieldTable<BarDoorController>& t) {
    t.Inherit<DoorController>()
        .Field("DoorR", &BarDoorController::DoorR)
        .Field("DoorL", &BarDoorController::DoorL)
        .Field("DoorOpen", &BarDoorController::DoorOpen)
        .Field("DoorClosed", &BarDoorController::DoorClosed)
        .Field("currentDoorOpen", &BarDoorController::currentDoorOpen);
  }

 protected:
  engine::Routine OpenDoor() override;
  engine::Routine CloseDoor() override;
  // The direction is kept while a door is opening: a second person from the other
  // side does not swing it round.
  void changeOpenDirection(bool isFront) override;

 private:
  engine::Routine SwingLeaves(bool opening);

  engine::Handle<engine::GameObject> DoorR;
  engine::Handle<engine::GameObject> DoorL;
  float DoorOpen = 30;
  float DoorClosed = 0;
  float currentDoorOpen = 30;
};

}  // namespace pizzeria

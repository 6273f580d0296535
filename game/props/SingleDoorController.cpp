/*
 * Turns a single leaf between two yaws, with TurnLeaf serving both directions. As a sliding type,
 * it gets no second opening from the base class while one is under way.
 */
#include "game/props/SingleDoorController.h"

#include "game/props/DoorAngles.h"

namespace pizzeria {

void SingleDoorController::Awake() { DoorType = pizzeria::DoorType::SlidingDoor; }

bool SingleDoorController::IsOpen() const { return YawReached(Door.get(), DoorOpen); }

bool SingleDoorController::IsClose() const { return YawReached(Door.get(), DoorClosed); }

engine::Routine SingleDoorController::OpenDoor() { return TurnLeaf(DoorOpen, true); }

engine::Routine SingleDoorController::CloseDoor() { return TurnLeaf(DoorClosed, false); }

engine::Routine SingleDoorController::TurnLeaf(float yaw, bool opening) {
  // Someone still in the doorway keeps the door where it is.
  if (!opening && _currentPeople > 0) co_return;
  BeginMove();
  // Each direction also tests _isOpening, so a request the other way ends this loop instead of
  // both pulling at the leaf.
  while ((opening ? !IsOpen() && _isOpening : !IsClose() && !_isOpening)) {
    AdvanceMove();
    TurnTowardsYaw(Door.get(), yaw, MoveFraction());
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_COMPONENT(SingleDoorController)

}  // namespace pizzeria

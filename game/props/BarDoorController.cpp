/*
 * Swings two leaves by yaw, both derived from currentDoorOpen: the right leaf turns to that angle,
 * the left to the angle times kLeftLeafFactor. Opening and closing share SwingLeaves, whose loop
 * ends when both leaves arrive or _isOpening flips, so a move in the other direction takes over.
 */
#include "game/props/BarDoorController.h"

#include "game/props/DoorAngles.h"

namespace pizzeria {

namespace {
// The left leaf swings three times as far, the other way.
constexpr float kLeftLeafFactor = -3.0f;
}  // namespace

void BarDoorController::Awake() { DoorType = pizzeria::DoorType::BarDoor; }

void BarDoorController::changeOpenDirection(bool isFront) {
  if (_isOpening) return;
  currentDoorOpen = isFront ? DoorOpen * kLeftLeafFactor : DoorOpen;
}

bool BarDoorController::IsOpen() const {
  return YawReached(DoorR.get(), currentDoorOpen) && YawReached(DoorL.get(), currentDoorOpen * kLeftLeafFactor);
}

bool BarDoorController::IsClose() const {
  return YawReached(DoorR.get(), DoorClosed) && YawReached(DoorL.get(), DoorClosed);
}

engine::Routine BarDoorController::OpenDoor() { return SwingLeaves(true); }

engine::Routine BarDoorController::CloseDoor() { return SwingLeaves(false); }

engine::Routine BarDoorController::SwingLeaves(bool opening) {
  // Leaving before BeginMove keeps the shared move clock untouched while someone is still counted.
  if (!opening && _currentPeople > 0) co_return;
  BeginMove();
  while ((opening ? !IsOpen() && _isOpening : !IsClose() && !_isOpening)) {
    AdvanceMove();
    const float right = opening ? currentDoorOpen : DoorClosed;
    // With currentDoorOpen at 30 the left target is -90, which YawReached matches with a reading
    // of 270.
    const float left = opening ? currentDoorOpen * kLeftLeafFactor : DoorClosed;
    TurnTowardsYaw(DoorR.get(), right, MoveFraction());
    TurnTowardsYaw(DoorL.get(), left, MoveFraction());
    co_await engine::NextFrame();
  }
}

ENGINE_REGISTER_COMPONENT(BarDoorController)

}  // namespace pizzeria

/*
 * Counts the people in a doorway and turns open and close requests into coroutines that the
 * subclasses supply. A request rescales the duration, then updates the count and _isOpening before
 * any move starts, because the move loops test that flag to know whether they still apply. Moves
 * share one clock, _elapsedTimeHandler, which MoveFraction turns into a step size.
 */
#include "game/props/DoorController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/AudioController.h"
#include "game/characters/MainCharacter.h"

namespace pizzeria {

void DoorController::Start() {
  _currentPeople = 0;
  _audioSource = gameObject().GetComponent<engine::AudioSource>();
  // The baseline speed that _animationDuration belongs to; without a player the current value
  // stays.
  _mainCharacterDefaultSpeed = PlayerSpeed();
}

float DoorController::PlayerSpeed() const {
  const MainCharacter* player = _mainCharacter.get();
  return player ? player->GetSpeed() : _mainCharacterDefaultSpeed;
}

void DoorController::ChangeByRatio() {
  const float speed = PlayerSpeed();
  // A speed of zero (no player yet) would make the door endless.
  if (speed == _mainCharacterDefaultSpeed || !(speed > 0) || !(_mainCharacterDefaultSpeed > 0)) return;
  // Keeps duration times speed constant: a duration of 1 at speed 4 becomes 0.5 at speed 8. The
  // new speed must then become the baseline, or the next call would scale again.
  _animationDuration *= _mainCharacterDefaultSpeed / speed;
  _mainCharacterDefaultSpeed = speed;
}

void DoorController::OpenDoorController(bool isBackSideOfBarDoor) {
  ChangeByRatio();
  // Counted before the sliding door's early return, so the matching close request still balances
  // it.
  _currentPeople += 1;
  switch (DoorType) {
    case pizzeria::DoorType::NormalDoor:
      PlayDoorSound();
      StartOpening();
      break;
    case pizzeria::DoorType::SlidingDoor:
      // One opening at a time: a second person walks into a door already on its way.
      if (_isOpening || IsOpen()) return;
      StartOpening();
      break;
    case pizzeria::DoorType::BarDoor:
      // Must come before StartOpening: the bar door ignores a new direction once _isOpening is
      // set.
      changeOpenDirection(!isBackSideOfBarDoor);
      StartOpening();
      break;
  }
}

void DoorController::CloseDoorController() {
  ChangeByRatio();
  // Cleared before the switch and CloseDoor: it stops a running opening loop, lets the bar door
  // reset its direction and lets the closing loop run.
  _isOpening = false;
  _currentPeople -= 1;
  switch (DoorType) {
    case pizzeria::DoorType::NormalDoor: PlayDoorSound(); break;
    case pizzeria::DoorType::BarDoor: changeOpenDirection(false); break;
    case pizzeria::DoorType::SlidingDoor: break;
    default: return;
  }
  StartCoroutine(CloseDoor());
}

void DoorController::StartOpening() {
  _isOpening = true;
  StartCoroutine(OpenDoor());
}

float DoorController::MoveFraction() const {
  // A duration of zero or less finishes the move in one step. Otherwise, with a duration of 1, the
  // fraction is 0.1 after 0.3 seconds and reaches 1 after 3.
  if (!(_animationDuration > 0)) return 1;
  return _elapsedTimeHandler / (3 * _animationDuration);
}

void DoorController::AdvanceMove() { _elapsedTimeHandler += static_cast<float>(time().deltaTime()); }

void DoorController::PlayDoorSound() {
  if (AudioController* audio = AudioController::Instance)
    audio->PlayEffect(SoundEffectName::Door, SoundEffectOption::Default);
}

void DoorController::RegisterFields(engine::FieldTable<DoorController>& t) {
  t.Field("_animationDuration", &DoorController::_animationDuration)
      .Field("_mainCharacter", &DoorController::_mainCharacter)
      .Field("_mainCharacterDefaultSpeed", &DoorController::_mainCharacterDefaultSpeed)
      .Field("_ratio", &DoorController::_ratio)
      .Field("_currentPeople", &DoorController::_currentPeople)
      .Field("_isOpening", &DoorController::_isOpening)
      .Field("DoorType", &DoorController::DoorType)
      .Field("_elapsedTimeHandler", &DoorController::_elapsedTimeHandler);
}

}  // namespace pizzeria

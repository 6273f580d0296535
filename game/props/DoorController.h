#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/props/DoorType.h"

namespace pizzeria {

class MainCharacter;

// A door that carriers open and close with their door ray: every carrier whose ray
// starts hitting one of the door's trigger volumes asks it to open, and asks it to
// close when its ray stops hitting. The door counts the people in its doorway and
// closes only behind the last one. Its moves take longer for a slow player and less
// for a fast one: the duration follows the player's speed.
class DoorController : public engine::Component {
 public:
  // isBackSideOfBarDoor: the hit volume is the door's back side ("DoorBackSideTag").
  virtual void OpenDoorController(bool isBackSideOfBarDoor);
  virtual void CloseDoorController();
  // Rescales the move duration when the player's speed has changed since the last use.
  void ChangeByRatio();

  int currentPeople() const { return _currentPeople; }
  bool isOpening() const { return _isOpening; }
  float animationDuration() const { return _animationDuration; }
  pizzeria::DoorType doorType() const { return DoorType; }
  virtual bool IsOpen() const = 0;
  virtual bool IsClose() const = 0;

  void Start() override;

  static void RegisterFields(engine::FieldTable<DoorController>& t);

 protected:
  virtual engine::Routine OpenDoor() = 0;
  virtual engine::Routine CloseDoor() = 0;
  // Which way a swinging door opens; only the bar door has a choice.
  virtual void changeOpenDirection(bool /*isFront*/) {}
  // How far each frame of a move goes from the current pose towards the target: a
  // move arrives after three durations at the latest and slows down on the way.
  float MoveFraction() const;
  // Starts a move's clock; each frame of the move adds its time with AdvanceMove.
  void BeginMove() { _elapsedTimeHandler = 0; }
  void AdvanceMove();
  void PlayDoorSound();

  float _animationDuration = 1;
  engine::Handle<MainCharacter> _mainCharacter;
  float _mainCharacterDefaultSpeed = 0;
  float _ratio = 0;
  int _currentPeople = 0;
  bool _isOpening = false;
  pizzeria::DoorType DoorType = pizzeria::DoorType::NormalDoor;
  float _elapsedTimeHandler = 0;
  engine::Handle<engine::AudioSource> _audioSource;

 private:
  void StartOpening();
  float PlayerSpeed() const;
};

}  // namespace pizzeria

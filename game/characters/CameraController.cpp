/*
 * LateUpdate moves the camera through a cycle of three states. FocusTrigger enters Focus and
 * schedules ComeBackAfter, which switches to ComeBack; LateUpdate itself then returns to Follow.
 * Both flights blend by _elapsedTimeHandler over _moveDuration, so the timer is set to zero at the
 * start of each. _isFocusing stays set from the trigger to the end of the fly-back, which keeps a
 * second cycle from starting inside the first.
 */
#include "game/characters/CameraController.h"

#include <algorithm>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraClearFlags.h"

namespace pizzeria {

namespace {

// Euler angles come back in [0, 360): a hair below zero must not read as a whole turn.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

ENGINE_REGISTER_COMPONENT(CameraController)

void CameraController::Awake() {
  if (auto* camera = cameraComponent.get()) camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  _state = CameraStates::Follow;
  const glm::vec3 character = CharacterPosition();
  _targetPosition = character;
  // The offset is taken from where the camera and the character stand at this moment, so their
  // placement in the scene decides the framing.
  _defaultInitialOffSet = transform().position() - character;
  _initialOffset = _defaultInitialOffSet;
  _firstYValue = character.y;
  SetOrthographicSize(cameraSize);
  _isFocusing = false;
}

// Without a character the last target position stands in, so a following camera stays where it is
// instead of jumping to the origin.
glm::vec3 CameraController::CharacterPosition() const {
  const engine::GameObject* character = mainCharacterPosition.get();
  return character ? character->transform().position() : _targetPosition;
}

void CameraController::SetOrthographicSize(float size) {
  if (auto* camera = cameraComponent.get()) camera->SetOrthographicSize(size);
}

void CameraController::LateUpdate() {
  const auto frameTime = static_cast<float>(time().deltaTime());
  switch (_state) {
    case CameraStates::Follow: {
      _targetPosition = CharacterPosition();
      transform().SetPosition({_targetPosition.x + _initialOffset.x, _firstYValue + _initialOffset.y,
                               _targetPosition.z + _initialOffset.z});
      break;
    }
    case CameraStates::Focus: {
      _elapsedTimeHandler += frameTime;
      // The clamp also makes the hold: 0.25 s gives t = 0.5, and from 0.5 s on t stays 1, so the
      // camera rests on the target until ComeBackAfter changes the state.
      const float t = std::clamp(_elapsedTimeHandler / _moveDuration, 0.0f, 1.0f);
      const glm::vec3 character = CharacterPosition();
      transform().SetPosition(character + t * (_targetPosition + _initialOffset - character));
      transform().SetEulerAngles(
          {kFollowPitch + t * (_targetRotation.x - kFollowPitch), t * _targetRotation.y, t * _targetRotation.z});
      SetOrthographicSize(glm::mix(cameraSize, _newCameraSize, t));
      break;
    }
    case CameraStates::ComeBack: {
      // Here t is taken before the frame time is added, so the fly-back begins exactly at its
      // start pose. The last t drawn is therefore below 1, which is why rotation and size are set
      // to their exact values at the end.
      const float t = std::clamp(_elapsedTimeHandler / _moveDuration, 0.0f, 1.0f);
      transform().SetPosition(glm::mix(_comeBackPosition, _targetPosition + _initialOffset, t));
      transform().SetEulerAngles({glm::mix(_targetRotation.x, kFollowPitch, t), glm::mix(_targetRotation.y, 0.0f, t),
                                  glm::mix(_targetRotation.z, 0.0f, t)});
      SetOrthographicSize(glm::mix(_newCameraSize, cameraSize, t));
      _elapsedTimeHandler += frameTime;
      if (_elapsedTimeHandler >= _moveDuration) {
        _state = CameraStates::Follow;
        transform().SetEulerAngles({kFollowPitch, 0, 0});
        SetOrthographicSize(cameraSize);
        _isFocusing = false;
      }
      break;
    }
  }
}

void CameraController::FocusTrigger(glm::vec3 target, float duration, float angleY, float zoomRate, float angleX) {
  if (_isFocusing) return;
  _animationDuration = duration;
  _elapsedTimeHandler = 0;
  _isFocusing = true;
  _moveDuration = kMoveDuration;
  _newCameraSize = zoomRate;
  // This must run while _state is still Follow, because ChangeParameters turns the offset only in
  // that state; after the switch to Focus it would restore the default offset instead.
  ChangeParameters(target, angleY, angleX);
  const glm::vec3 current = transform().eulerAngles();
  // Pitch is relative and yaw absolute: a current pitch of 45 with angleX 20 gives 65, while
  // angleY is used as it is.
  _targetRotation = {Signed(current.x) + angleX, angleY, Signed(current.z)};
  _state = CameraStates::Focus;
  // The wait covers the fly-out and the hold: a duration of 2 starts the fly-back 2.5 s after the
  // trigger.
  StartCoroutine(ComeBackAfter(duration + kMoveDuration));
}

void CameraController::ChangeParameters(glm::vec3 target, float angleY, float angleX) {
  _targetPosition = target;
  if (_state == CameraStates::Follow) {
    // Circle the offset around the target, so the camera sees it from that angle.
    _initialOffset = engine::Transform::FromEuler({angleX, angleY, 0}) * _initialOffset;
  } else {
    _initialOffset = _defaultInitialOffSet;
  }
}

engine::Routine CameraController::ComeBackAfter(float seconds) {
  co_await engine::WaitForSeconds(seconds);
  _elapsedTimeHandler = 0;
  // The state is still Focus here, so this restores the default offset and ignores the two angles.
  // The character's position is read once and serves as the end point of the whole fly-back.
  ChangeParameters(CharacterPosition(), 0, 0);
  _comeBackPosition = transform().position();
  _state = CameraStates::ComeBack;
}

}  // namespace pizzeria

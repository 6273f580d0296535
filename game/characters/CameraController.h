#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/characters/CameraStates.h"

namespace pizzeria {

// The main camera: it keeps a fixed offset from the player's character (at the
// character's first height, so stairs do not lift it) and, on request, flies to a
// point of interest in 0.5 s, holds there and flies back in 0.5 s. The character
// may move only while the camera follows it.
class CameraController : public engine::Component {
 public:
  // Length of the fly-out and of the fly-back.
  static constexpr float kMoveDuration = 0.5f;
  // The camera's pitch while it follows.
  static constexpr float kFollowPitch = 45.0f;

  // Flies to `target`, seen turned by angleY about the vertical and angleX about
  // the horizontal, holds `duration` seconds at orthographic size `zoomRate`, and
  // comes back. Dropped while another focus runs.
  void FocusTrigger(glm::vec3 target, float duration, float angleY, float zoomRate, float angleX);
  bool MainCharacterMovePermission() const { return _state == CameraStates::Follow; }

  CameraStates state() const { return _state; }
  bool isFocusing() const { return _isFocusing; }
  const glm::vec3& initialOffset() const { return _initialOffset; }
  const glm::vec3& defaultInitialOffset() const { return _defaultInitialOffSet; }

  void Awake() override;
  void LateUpdate() override;

  static void RegisterFields(engine::FieldTable<CameraController>& t) {
    t.Field("mainCharacterPosition", &CameraController::mainCharacterPosition)
        .Field("cameraSize", &CameraController::cameraSize)
        .Field("cameraComponent", &CameraController::cameraComponent);
  }

  engine::Handle<engine::GameObject> mainCharacterPosition;
  float cameraSize = 5;
  engine::Handle<engine::Camera> cameraComponent;

 private:
  glm::vec3 CharacterPosition() const;
  void SetOrthographicSize(float size);
  void ChangeParameters(glm::vec3 target, float angleY, float angleX);
  engine::Routine ComeBackAfter(float seconds);

  glm::vec3 _targetPosition{0, 0, 0};
  glm::vec3 _targetRotation{kFollowPitch, 0, 0};
  glm::vec3 _defaultInitialOffSet{0, 0, 0};
  glm::vec3 _initialOffset{0, 0, 0};
  glm::vec3 _comeBackPosition{0, 0, 0};
  CameraStates _state = CameraStates::Follow;
  float _firstYValue = 0;
  float _elapsedTimeHandler = 0;
  float _animationDuration = 0;
  float _moveDuration = kMoveDuration;
  float _newCameraSize = 5;
  bool _isFocusing = false;
};

}  // namespace pizzeria

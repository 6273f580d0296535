#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pizzeria {

class CameraController;

// The screen-edge guidance arrow of the HUD. While guidance runs it sits where the
// player's character was on the screen at the start and turns towards the guided
// target; once the target is well inside the screen (110 canvas units from every
// edge) it moves out of sight. A caption under it tells what to do.
class NavigationController : public engine::Component {
 public:
  // How far inside every screen edge the target must lie for the arrow to hide.
  static constexpr float kScreenMargin = 110.0f;
  // Where the arrow waits while the target is on screen, on both axes: far outside
  // any screen, yet finite so that scaling it for drawing stays a number.
  static constexpr float kOutOfSight = 1.0e6f;

  // Flies the camera to the target for pDuration seconds, shows the arrow and the
  // caption with the text of the localization key Alias, and starts pointing.
  void StartWorking(glm::vec3 TargetPosition, const std::string& Alias, float pDuration, float pAngleY, float pZoomRate,
                    float pAngleX);
  // Hides the arrow and the caption.
  void StopWorking();

  // The arrow's turn about the screen's normal, in degrees from pointing up,
  // counter-clockwise, for a target at (x, y) canvas units from the screen centre.
  static float PointerAngle(float x, float y);
  // Whether a target at (x, y) from the centre of a canvas of width by height lies
  // more than the margin inside every edge.
  static bool IsWellInsideScreen(float x, float y, float width, float height);

  bool isActive() const { return _isActive; }
  const glm::vec3& targetPosition() const { return _targetPosition; }
  const glm::vec3& firstPosition() const { return _firstPosition; }
  engine::Text* tutorialText() const { return _tutorialText.get(); }

  void Start() override;
  void Update() override;

  static void RegisterFields(engine::FieldTable<NavigationController>& t) {
    t.Field("_canvas", &NavigationController::_canvas)
        .Field("_mainCharacterTransform", &NavigationController::_mainCharacterTransform)
        .Field("_arrowImage", &NavigationController::_arrowImage)
        .Field("_tutorialTextObject", &NavigationController::_tutorialTextObject);
  }

 private:
  void PlaceAt(glm::vec3 screenPosition);
  void TakeCamera();

  engine::Handle<engine::RectTransform> _canvas;
  engine::Handle<engine::Transform> _mainCharacterTransform;
  engine::Handle<engine::GameObject> _arrowImage;
  engine::Handle<engine::GameObject> _tutorialTextObject;
  engine::Handle<engine::Camera> _mainCamera;
  bool _isActive = false;
  glm::vec3 _targetPosition{0, 0, 0};
  glm::vec3 _firstPosition{0, 0, 0};
  engine::Handle<CameraController> _mainCameraController;
  engine::Handle<engine::Text> _tutorialText;
};

}  // namespace pizzeria

/*
 * Points a HUD arrow at a target in the world and flies the camera there. Start fixes the arrow's
 * place from the character's screen position and finds the caption's label; StartWorking stores
 * the target and switches guidance on, and StopWorking switches it off. In between, Update
 * projects the target onto the canvas and either moves the arrow out of sight or puts it back and
 * turns it.
 */
#include "game/ui/NavigationController.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "game/characters/CameraController.h"
#include "game/level/LevelManager.h"
#include "game/localization/LocalizationController.h"

namespace pizzeria {

float NavigationController::PointerAngle(float x, float y) {
  const float distance = std::sqrt(x * x + y * y);
  // A target at the very centre has no direction, and the division below would be by zero.
  if (distance == 0) return 0;
  float quarter = 0;
  float side = 0;
  if (x >= 0 && y >= 0) {
    quarter = 0, side = y;
  } else if (x > 0 && y < 0) {
    quarter = 270, side = x;
  } else if (x < 0 && y >= 0) {
    quarter = 90, side = x;
  } else if (x < 0 && y < 0) {
    quarter = 180, side = y;
  } else {
    return 180;  // straight below
  }
  // quarter plus the arcsine is the angle counter-clockwise from the right; adding 270 makes it
  // count from the top. For (1, 0) that is 0 + 0 + 270 = 270, for (-1, 0) it is 90 + 90 + 270 =
  // 450, so 90, and for (1, -1) it is 270 + 45 + 270 = 585, so 225.
  const float turn = quarter + std::fabs(glm::degrees(std::asin(side / distance))) + 270;
  return std::fmod(turn, 360.0f);
}

// On a canvas 1080 wide x must lie strictly between -430 and 430. A canvas of 220 or less on
// either axis has no inside at all.
bool NavigationController::IsWellInsideScreen(float x, float y, float width, float height) {
  const float halfWidth = width / 2 - kScreenMargin;
  const float halfHeight = height / 2 - kScreenMargin;
  return -halfWidth < x && x < halfWidth && -halfHeight < y && y < halfHeight;
}

// Called again before each use, so a camera that was not there at Start is picked up later; one
// already held is kept.
void NavigationController::TakeCamera() {
  if (_mainCamera) return;
  engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  _mainCamera = camera;
  _mainCameraController = camera->gameObject().GetComponent<CameraController>();
}

void NavigationController::Start() {
  TakeCamera();
  // A HUD made from a template cannot name the shop's character: take the level's.
  if (!_mainCharacterTransform.get() && LevelManager::Instance) {
    _mainCharacterTransform = LevelManager::Instance->MainPlayer();
  }
  if (engine::Camera* camera = _mainCamera.get()) {
    if (engine::Transform* character = _mainCharacterTransform.get()) {
      // Taken once: the arrow keeps this place even when the character walks on.
      _firstPosition = camera->WorldToScreenPoint(character->position());
      PlaceAt(_firstPosition);
    }
  }
  if (engine::GameObject* caption = _tutorialTextObject.get()) {
    caption->SetActive(false);
    engine::Text* label = caption->GetComponent<engine::Text>();
    // The label may sit on the caption object itself or below it.
    if (!label) label = caption->GetComponentInChildren<engine::Text>(true);
    _tutorialText = label;
  }
}

// An interface element takes a screen position; an object without a RectTransform gets the point
// as its plain position.
void NavigationController::PlaceAt(glm::vec3 screenPosition) {
  if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    rect->SetScreenPosition({screenPosition.x, screenPosition.y});
  } else {
    transform().SetPosition(screenPosition);
  }
}

void NavigationController::StartWorking(glm::vec3 TargetPosition, const std::string& Alias, float pDuration,
                                        float pAngleY, float pZoomRate, float pAngleX) {
  TakeCamera();
  if (CameraController* camera = _mainCameraController.get()) {
    camera->FocusTrigger(TargetPosition, pDuration, pAngleY, pZoomRate, pAngleX);
  }
  if (engine::GameObject* arrow = _arrowImage.get()) arrow->SetActive(true);
  _isActive = true;
  _targetPosition = TargetPosition;
  if (engine::GameObject* caption = _tutorialTextObject.get()) caption->SetActive(true);
  if (engine::Text* label = _tutorialText.get()) label->SetText(LocalizationController::LanguagePackage[Alias]);
}

// Update does nothing from here on, and the stored target stays until the next StartWorking.
void NavigationController::StopWorking() {
  if (engine::GameObject* caption = _tutorialTextObject.get()) caption->SetActive(false);
  if (engine::GameObject* arrow = _arrowImage.get()) arrow->SetActive(false);
  _isActive = false;
}

void NavigationController::Update() {
  if (!_isActive) return;
  TakeCamera();
  engine::Camera* camera = _mainCamera.get();
  engine::RectTransform* canvas = _canvas.get();
  if (!camera || !canvas) return;

  const glm::vec3 viewport = camera->WorldToViewportPoint(_targetPosition);
  const engine::Rect area = canvas->rect();
  // Moves the origin from the canvas corner to its centre: 0.75 of a width of 1080 is 810 - 540 =
  // 270.
  const float x = viewport.x * area.width - area.width / 2;
  const float y = viewport.y * area.height - area.height / 2;

  if (IsWellInsideScreen(x, y, area.width, area.height)) {
    // The object is moved and not switched off; a later Update brings it back once the target
    // nears an edge.
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({kOutOfSight, kOutOfSight});
    } else {
      transform().SetPosition({kOutOfSight, kOutOfSight, kOutOfSight});
    }
    return;
  }
  PlaceAt(_firstPosition);
  transform().SetLocalEulerAngles({0, 0, PointerAngle(x, y)});
}

ENGINE_REGISTER_COMPONENT(NavigationController)

}  // namespace pizzeria

#include "game/ui/NavigationController.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/MeshRenderer.h"

#include "game/characters/CameraController.h"
#include "game/level/LevelManager.h"
#include "game/localization/LocalizationController.h"

namespace pizzeria {

float NavigationController::PointerAngle(float x, float y) {
  const float distance = std::sqrt(x * x + y * y);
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
  const float turn = quarter + std::fabs(glm::degrees(std::asin(side / distance))) + 270;
  return std::fmod(turn, 360.0f);
}

bool NavigationController::IsWellInsideScreen(float x, float y, float width, float height) {
  const float halfWidth = width / 2 - kScreenMargin;
  const float halfHeight = height / 2 - kScreenMargin;
  return -halfWidth < x && x < halfWidth && -halfHeight < y && y < halfHeight;
}

void NavigationController::TakeCamera() {
  if (_mainCamera) return;
  engine::Camera* camera = engine::Camera::main(engine());
  if (!camera) return;
  _mainCamera = camera;
  _mainCameraController = camera->gameObject().GetComponent<CameraController>();
}

namespace {
// A character without a drawn figure is taken to be this tall.
constexpr float kFigureHeight = 1.8f;
}  // namespace

void NavigationController::MeasureFigure(const engine::Camera& camera, const engine::Transform& character) {
  // The figure's screen box from its drawn bounds; the arrow's circle clears its far
  // corner plus half the arrow.
  glm::vec3 low = character.position();
  glm::vec3 high = low + glm::vec3(0, kFigureHeight, 0);
  if (const auto drawn = engine::MeshRenderer::HierarchyBounds(character.gameObject(), false)) {
    low = drawn->min();
    high = drawn->max();
  }
  glm::vec2 boxMin{1e9f, 1e9f};
  glm::vec2 boxMax{-1e9f, -1e9f};
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 world{(corner & 1) ? high.x : low.x, (corner & 2) ? high.y : low.y, (corner & 4) ? high.z : low.z};
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    boxMin = glm::min(boxMin, glm::vec2(screen));
    boxMax = glm::max(boxMax, glm::vec2(screen));
  }
  const glm::vec2 centre = (boxMin + boxMax) / 2.0f;
  _figureCentre = {centre.x, centre.y, _firstPosition.z};
  float arrowHalf = 0;
  if (const auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
    const engine::Rect area = rect->ScreenRect();
    arrowHalf = std::sqrt(area.width * area.width + area.height * area.height) / 2;
  }
  _clearRadius = glm::length(boxMax - centre) + arrowHalf;
}

void NavigationController::Start() {
  TakeCamera();
  // A HUD made from a template cannot name the shop's character: take the level's.
  if (!_mainCharacterTransform.get() && LevelManager::Instance) {
    _mainCharacterTransform = LevelManager::Instance->MainPlayer();
  }
  if (engine::Camera* camera = _mainCamera.get()) {
    if (engine::Transform* character = _mainCharacterTransform.get()) {
      _firstPosition = camera->WorldToScreenPoint(character->position());
      MeasureFigure(*camera, *character);
      PlaceAt(_firstPosition);
    }
  }
  if (engine::GameObject* caption = _tutorialTextObject.get()) {
    caption->SetActive(false);
    engine::Text* label = caption->GetComponent<engine::Text>();
    if (!label) label = caption->GetComponentInChildren<engine::Text>(true);
    _tutorialText = label;
  }
}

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
  const float x = viewport.x * area.width - area.width / 2;
  const float y = viewport.y * area.height - area.height / 2;

  if (IsWellInsideScreen(x, y, area.width, area.height)) {
    if (auto* rect = gameObject().GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({kOutOfSight, kOutOfSight});
    } else {
      transform().SetPosition({kOutOfSight, kOutOfSight, kOutOfSight});
    }
    return;
  }
  // Canvas units scale evenly on both axes, so (x, y) is also the screen direction.
  const glm::vec2 towards = glm::normalize(glm::vec2(x, y));
  PlaceAt(_figureCentre + glm::vec3(towards * _clearRadius, 0));
  transform().SetLocalEulerAngles({0, 0, PointerAngle(x, y)});
}

ENGINE_REGISTER_COMPONENT(NavigationController)

}  // namespace pizzeria

/*
 * Projects a world object into the main camera's view each frame and scales the result to the
 * canvas, so that a screen element stays over it. The camera and the element's own rectangle are
 * looked up in Start; target, canvas and offset come from fields or setters.
 */
#include "game/characters/FollowController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pizzeria {

ENGINE_REGISTER_COMPONENT(FollowController)

void FollowController::Start() {
  _camera = engine::Camera::main(engine());
  _rectTransform = gameObject().GetComponent<engine::RectTransform>();
}

void FollowController::OrderOrganize(int count, const std::string& picture) {
  if (!picture.empty()) {
    if (auto* image = _image.get()) {
      image->SetSprite(picture);
      image->gameObject().SetActive(true);
    }
  }
  if (auto* text = _text.get()) text->SetText(std::to_string(count));
}

void FollowController::LateUpdate() {
  // The main camera may come later than the element (a scene change).
  if (!_camera) _camera = engine::Camera::main(engine());
  engine::Transform* target = _target.get();
  engine::RectTransform* canvas = _canvas.get();
  engine::Camera* camera = _camera.get();
  engine::RectTransform* element = _rectTransform.get();
  // When one of the four is gone, the element keeps its last place.
  if (!target || !canvas || !camera || !element) return;
  const glm::vec3 viewport = camera->WorldToViewportPoint(target->position());
  const engine::Rect area = canvas->rect();
  const float width = area.width;
  const float height = area.height;
  // Subtracting half the size puts zero at the canvas centre: with a width of 1000, viewport x
  // 0.75 gives 250 and 0.5 gives 0.
  element->SetAnchoredPosition({viewport.x * width - width / 2, viewport.y * height - height / 2 + _offset});
}

}  // namespace pizzeria

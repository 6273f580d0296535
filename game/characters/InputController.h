#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"

namespace pizzeria {

// The floating joystick: the first finger on the screen sets its base where it
// comes down, and the knob follows the finger up to 90 pixels from the base. On a
// desktop the arrow keys, WASD or a gamepad stick steer too, while no finger is down.
class InputController : public engine::Component {
 public:
  static InputController* Instance;

  // The knob never leaves the base by more than this many screen pixels.
  static constexpr float kKnobReach = 90.0f;
  // Where the joystick waits while no finger is down: far off the screen.
  static constexpr float kHiddenCoordinate = 2147483648.0f;

  // The unit direction the player points in (x right, y up), or zero. Any
  // deflection counts as full speed. Call it once a frame.
  glm::vec2 GetInput();

  const glm::vec2& touchStart() const { return _touchStart; }

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<InputController>& t) {
    t.Field("_analogTransform", &InputController::_analogTransform)
        .Field("_analogBackgroundTransform", &InputController::_analogBackgroundTransform)
        .Field("_zone", &InputController::_zone);
  }

 private:
  void HideJoystick();

  engine::Handle<engine::RectTransform> _analogTransform;
  engine::Handle<engine::RectTransform> _analogBackgroundTransform;
  float _zone = 0;
  glm::vec2 _touchStart{0, 0};
};

}  // namespace pizzeria

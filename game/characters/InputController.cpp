#include "game/characters/InputController.h"

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace pizzeria {
namespace {

constexpr float kDeadLength = 0.00001f;

glm::vec2 UnitOrZero(glm::vec2 v) {
  const float length = glm::length(v);
  return length > kDeadLength ? v / length : glm::vec2(0, 0);
}

}  // namespace

InputController* InputController::Instance = nullptr;

ENGINE_REGISTER_COMPONENT(InputController)

void InputController::Awake() {
  Instance = this;
  HideJoystick();
}

void InputController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void InputController::Update() {
  // A finger that comes down while the character may not move (the camera is
  // away) still sets the base where it touched, for when steering resumes.
  auto& input = engine().System<engine::Input>();
  if (input.touchCount() > 0) {
    const engine::Touch touch = input.GetTouch(0);
    if (touch.phase == engine::TouchPhase::Began) _touchStart = touch.position;
  }
}

void InputController::HideJoystick() {
  const glm::vec2 hidden{kHiddenCoordinate, kHiddenCoordinate};
  if (auto* knob = _analogTransform.get()) knob->SetScreenPosition(hidden);
  if (auto* base = _analogBackgroundTransform.get()) base->SetScreenPosition(hidden);
}

glm::vec2 InputController::GetInput() {
  auto& input = engine().System<engine::Input>();
  if (input.touchCount() > 0) {
    const engine::Touch touch = input.GetTouch(0);
    // A cancelled finger still steers in the frame it is reported, like a moving one.
    if (touch.phase != engine::TouchPhase::Ended) {
      if (touch.phase == engine::TouchPhase::Began) _touchStart = touch.position;
      if (auto* base = _analogBackgroundTransform.get()) base->SetScreenPosition(_touchStart);
      const glm::vec2 deflection = touch.position - _touchStart;
      glm::vec2 knobOffset = deflection;
      const float length = glm::length(deflection);
      if (length > kKnobReach) knobOffset = deflection * (kKnobReach / length);
      if (auto* knob = _analogTransform.get()) knob->SetScreenPosition(_touchStart + knobOffset);
      return UnitOrZero(deflection);
    }
  }
  HideJoystick();
  // Keys and the gamepad stick, only while no finger steers.
  return UnitOrZero(input.joystickDirection());
}

}  // namespace pizzeria

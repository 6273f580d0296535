#include "game/autoplay/JoystickFinger.h"

#include <span>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace pizzeria {

namespace {

// Where a thumb rests: the lower middle of the screen, away from the buttons.
constexpr glm::vec2 kRestingSpots[] = {{0.5f, 0.3f}, {0.5f, 0.2f}, {0.3f, 0.3f}, {0.7f, 0.3f}, {0.5f, 0.45f}};
// Where a thumb slides to get off a panel: the bottom edge.
constexpr glm::vec2 kEdgeSpots[] = {{0.5f, 0.03f}, {0.03f, 0.03f}, {0.97f, 0.03f}};

}  // namespace

glm::vec2 JoystickFinger::FreeSpot() const {
  const glm::vec2 screen(engine_.System<engine::DeviceFactsSystem>().facts().screenSize());
  const engine::UiSystem* ui = engine_.FindSystem<engine::UiSystem>();
  for (const glm::vec2& spot : kRestingSpots) {
    const glm::vec2 at = spot * screen;
    if (!ui || !ui->IsOverUi(at)) return at;
  }
  return kRestingSpots[0] * screen;
}

glm::vec2 JoystickFinger::LiftSpot() const {
  // A panel can open under a resting thumb (an upgrade room's modal comes up as the
  // owner steps onto its carpet) and take its touch; lifting on one of its buttons
  // would click it. The thumb slides off the buttons first, as a player's would.
  const engine::UiSystem* ui = engine_.FindSystem<engine::UiSystem>();
  if (!ui || !ui->Raycast(held_).selectable) return held_;
  const glm::vec2 screen(engine_.System<engine::DeviceFactsSystem>().facts().screenSize());
  for (const std::span<const glm::vec2> spots :
       {std::span<const glm::vec2>(kRestingSpots), std::span<const glm::vec2>(kEdgeSpots)}) {
    for (const glm::vec2& spot : spots) {
      if (!ui->Raycast(spot * screen).selectable) return spot * screen;
    }
  }
  return held_;
}

void JoystickFinger::Steer(glm::vec2 floorDirection) {
  const float length = glm::length(floorDirection);
  if (length < 1e-4f) {
    Lift();
    return;
  }
  auto& input = engine_.System<engine::Input>();
  const long frame = engine_.time().frameCount();
  // The system may have taken the finger away (the window lost focus).
  if (down_ && frame > downFrame_ + 1 && !input.FindTouch(kFinger)) down_ = false;
  if (!down_) {
    anchor_ = FreeSpot();
    held_ = anchor_;
    input.QueueTouchDown(kFinger, anchor_);
    down_ = true;
    pressing_ = false;
    downFrame_ = frame;
    return;  // the joystick takes its base from the first frame of the touch
  }
  // Screen x is world x and screen up is world forward (+z).
  const glm::vec2 target = anchor_ + floorDirection / length * kDeflection;
  if (glm::length(target - held_) < 0.5f) return;
  held_ = target;
  input.QueueTouchMove(kFinger, held_);
}

void JoystickFinger::PressAt(glm::vec2 screenPoint) {
  if (down_) Lift();
  anchor_ = held_ = screenPoint;
  engine_.System<engine::Input>().QueueTouchDown(kFinger, screenPoint);
  down_ = true;
  pressing_ = true;
  downFrame_ = engine_.time().frameCount();
}

void JoystickFinger::Lift() {
  if (!down_) return;
  engine_.System<engine::Input>().QueueTouchUp(kFinger, pressing_ ? held_ : LiftSpot());
  down_ = false;
}

}  // namespace pizzeria

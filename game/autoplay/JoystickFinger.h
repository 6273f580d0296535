#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Engine;
}

namespace pizzeria {

// The bot's finger on the joystick. It puts the first finger down on a free spot
// of the screen, then holds it off that spot in the direction to walk, and lifts
// it to stand still: the same touches a player's thumb makes. Call it once a
// frame, after the frame's input has been read; the touches take effect in the
// next frame.
class JoystickFinger {
 public:
  static constexpr int kFinger = 0;
  // How far from where it came down the finger is held (the knob reaches 90).
  static constexpr float kDeflection = 80.0f;

  explicit JoystickFinger(engine::Engine& engine) : engine_(engine) {}

  // Walk along this floor direction (world x, z); a zero direction lifts the finger.
  void Steer(glm::vec2 floorDirection);
  void Lift();
  // Puts the finger down on this screen point (a button); Lift clicks it.
  void PressAt(glm::vec2 screenPoint);
  bool isDown() const { return down_; }
  glm::vec2 anchor() const { return anchor_; }

 private:
  glm::vec2 FreeSpot() const;
  glm::vec2 LiftSpot() const;

  engine::Engine& engine_;
  bool down_ = false;
  bool pressing_ = false;  // down on a button on purpose: lifting there clicks it
  long downFrame_ = 0;
  glm::vec2 anchor_{0, 0};
  glm::vec2 held_{0, 0};
};

}  // namespace pizzeria

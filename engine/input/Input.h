#pragma once

#include <bitset>
#include <functional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Engine;

// The fingers, keys and gamepad stick as the game reads them this frame.
//
// The platform backend (or an input script) queues what happened on the devices
// at any time; the queue is applied once per frame, when the frame first reads
// input (or at its end, if nothing read it). Every finger and key changes at most once a frame, so nothing is lost
// when events bunch up: a finger that comes down and lifts between two frames is
// reported Began in one frame and Ended in the next, and the events after such a
// change wait for the next frame, in order. Several moves of one finger within a
// frame add up to one Moved.
//
// On a desktop the mouse acts as a finger (kMouseFinger) while its button is held.
class Input : public EngineSystem {
 public:
  static constexpr int kMouseFinger = -1;
  // Gamepad stick deflections up to this length count as centred.
  static constexpr float kStickDeadZone = 0.2f;

  explicit Input(Engine& engine);

  // ---- reading (this frame) ----------------------------------------------------
  // Fingers on the screen, in the order they came down; touch 0 is the first finger.
  int touchCount();
  // Touch `index`; an empty cancelled touch when there is none.
  Touch GetTouch(int index);
  const std::vector<Touch>& touches();
  const Touch* FindTouch(int fingerId);

  bool GetKey(KeyCode key);      // held
  bool GetKeyDown(KeyCode key);  // went down this frame
  bool GetKeyUp(KeyCode key);    // came up this frame

  // The direction the arrow keys, WASD or the gamepad stick point in (x right,
  // y up), at most length 1; zero when none is used. The stick wins when it is
  // out of its dead zone; keys give unit directions, diagonals included.
  glm::vec2 joystickDirection();
  glm::vec2 gamepadStick() const { return gamepadStick_; }

  // ---- feeding (platform backend, input scripts) ----------------------------------
  void Queue(const InputEvent& event) { pending_.push_back(event); }
  void QueueTouchDown(int finger, glm::vec2 position);
  void QueueTouchMove(int finger, glm::vec2 position);
  void QueueTouchUp(int finger, glm::vec2 position);
  // The finger is taken away where it was last seen.
  void QueueTouchCancel(int finger);
  void QueueKeyDown(KeyCode key);
  void QueueKeyUp(KeyCode key);
  // The mouse as the first finger: a press starts a touch, moves while held move it.
  void QueueMouseButton(bool down, glm::vec2 position);
  void QueueMouseMove(glm::vec2 position);
  // The stick's position (x right, y up, each -1..1); it is a state, not an event.
  void SetGamepadStick(glm::vec2 stick) { gamepadStick_ = stick; }
  // Lifts every finger as cancelled and releases every key (the window lost focus).
  void CancelAll();

  // Asked once a frame, before the queue is applied, with the game time of that
  // frame (the fixed clock if the frame first reads input in a fixed step). Input
  // scripts queue their due events here.
  using Feeder = std::function<void(Input&, double gameTime)>;
  void SetFeeder(Feeder feeder) { feeder_ = std::move(feeder); }

  // A frame that read no input still moves the fingers on by one frame.
  void Render(Engine& engine) override;

 private:
  void Refresh();
  bool Apply(const InputEvent& event);
  Touch* Find(int finger);

  Engine& engine_;
  long frame_ = -1;
  std::vector<InputEvent> pending_;
  std::vector<Touch> touches_;
  std::bitset<static_cast<size_t>(KeyCode::Count)> held_, down_, up_;
  glm::vec2 gamepadStick_{0, 0};
  bool mouseHeld_ = false;
  Feeder feeder_;
};

}  // namespace engine

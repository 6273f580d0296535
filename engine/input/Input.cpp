/*
 * Turns a queue of device events into the touches and key states of one frame. The reading methods
 * for touches and keys call Refresh first, which does its work once per frame number: it ages the
 * previous frame's state, lets the feeder queue events, then applies the queue through Apply until
 * an event has to wait. The gamepad stick bypasses the queue and is read as last set.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"

namespace engine {

namespace {
// Slot 0 stands for every key outside the valid range. Apply never sets it, so an unknown key
// reads as not pressed.
size_t Bit(KeyCode key) {
  const int index = static_cast<int>(key);
  return index > 0 && index < static_cast<int>(KeyCode::Count) ? static_cast<size_t>(index) : 0;
}
bool IsOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
}  // namespace

Input::Input(Engine& engine) : engine_(engine) {}

void Input::Refresh() {
  const long frame = engine_.time().frameCount();
  if (frame == frame_) return;
  // Set before the feeder runs, so a feeder that reads input returns at once from Refresh instead
  // of recursing.
  frame_ = frame;
  // Lifted touches go at the start of the next frame, so readers see Ended or Canceled for exactly
  // one frame.
  std::erase_if(touches_, [](const Touch& t) { return IsOver(t.phase); });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {0, 0};
  }
  down_.reset();
  up_.reset();
  // The feeder comes before the queue is applied, so that what it queues can still take effect in
  // this frame.
  if (feeder_) feeder_(*this, engine_.time().time());
  // Stops at the first event that must wait. Everything behind it waits too, even for other
  // fingers and keys, which keeps the order of the queue.
  size_t applied = 0;
  while (applied < pending_.size() && Apply(pending_[applied])) ++applied;
  pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(applied));
}

void Input::Render(Engine&) { Refresh(); }

Touch* Input::Find(int finger) {
  for (Touch& t : touches_) {
    if (t.fingerId == finger) return &t;
  }
  return nullptr;
}

// Returns false when the event would undo a change made this frame; it then waits.
bool Input::Apply(const InputEvent& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case Type::TouchDown: {
      Touch* t = Find(e.finger);
      if (!t) {
        touches_.push_back(Touch{e.finger, TouchPhase::Began, e.position, {0, 0}});
        return true;
      }
      // The same finger lifted this frame. Its new touch waits until the next Refresh has removed
      // the old one, so a finger id appears only once in touches_.
      if (IsOver(t->phase)) return false;
      // A second down without an up in between: the finger is simply there.
      return Apply(InputEvent::Touch(Type::TouchMove, e.finger, e.position));
    }
    case Type::TouchMove: {
      Touch* t = Find(e.finger);
      if (!t || IsOver(t->phase)) return true;  // nothing to move
      // A finger that came down this frame moves in the next: readers take a touch's
      // first position as where it began (the joystick's centre), so the move must not
      // overwrite it.
      if (t->phase == TouchPhase::Began) return false;
      // Adds to the delta so that several moves sum up: from x 10 to 13 to 18 gives 3 + 5 = 8.
      t->deltaPosition += e.position - t->position;
      t->phase = TouchPhase::Moved;
      t->position = e.position;
      return true;
    }
    case Type::TouchUp:
    case Type::TouchCancel: {
      Touch* t = Find(e.finger);
      if (!t || IsOver(t->phase)) return true;
      // Readers must get to see Began before the touch ends.
      if (t->phase == TouchPhase::Began) return false;
      // The position of a cancel event is only a filler of zeros, so it is not copied.
      if (e.type == Type::TouchCancel) {
        t->phase = TouchPhase::Canceled;  // where the finger was last seen
        return true;
      }
      t->deltaPosition += e.position - t->position;
      t->position = e.position;
      t->phase = TouchPhase::Ended;
      return true;
    }
    case Type::KeyDown: {
      const size_t bit = Bit(e.key);
      if (bit == 0 || held_[bit]) return true;  // unknown, or a key repeat
      // A release and a new press of one key cannot share a frame; the press waits.
      if (up_[bit]) return false;
      held_[bit] = down_[bit] = true;
      return true;
    }
    case Type::KeyUp: {
      const size_t bit = Bit(e.key);
      if (bit == 0 || !held_[bit]) return true;
      if (down_[bit]) return false;
      held_[bit] = false;
      up_[bit] = true;
      return true;
    }
  }
  return true;
}

int Input::touchCount() {
  Refresh();
  return static_cast<int>(touches_.size());
}

Touch Input::GetTouch(int index) {
  Refresh();
  if (index < 0 || index >= static_cast<int>(touches_.size())) return Touch{};
  return touches_[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
  Refresh();
  return touches_;
}

const Touch* Input::FindTouch(int fingerId) {
  Refresh();
  return Find(fingerId);
}

bool Input::GetKey(KeyCode key) {
  Refresh();
  return held_[Bit(key)] && Bit(key) != 0;
}

bool Input::GetKeyDown(KeyCode key) {
  Refresh();
  return down_[Bit(key)] && Bit(key) != 0;
}

bool Input::GetKeyUp(KeyCode key) {
  Refresh();
  return up_[Bit(key)] && Bit(key) != 0;
}

glm::vec2 Input::joystickDirection() {
  const glm::vec2 stick = gamepadStick_;
  const float stickLength = glm::length(stick);
  // A stick with a NaN or infinite component is ignored and the keys decide.
  if (std::isfinite(stickLength) && stickLength > kStickDeadZone) {
    // Only overlong deflections are scaled: (1, 1) becomes about (0.71, 0.71), while (0.5, 0)
    // keeps its length for slower movement.
    return stickLength > 1 ? stick / stickLength : stick;
  }
  glm::vec2 keys{0, 0};
  if (GetKey(KeyCode::RightArrow) || GetKey(KeyCode::D)) keys.x += 1;
  if (GetKey(KeyCode::LeftArrow) || GetKey(KeyCode::A)) keys.x -= 1;
  if (GetKey(KeyCode::UpArrow) || GetKey(KeyCode::W)) keys.y += 1;
  if (GetKey(KeyCode::DownArrow) || GetKey(KeyCode::S)) keys.y -= 1;
  // Normalizing a zero vector would divide by zero, so opposite keys that cancel out return zero
  // directly.
  return keys == glm::vec2(0, 0) ? keys : glm::normalize(keys);
}

void Input::QueueTouchDown(int finger, glm::vec2 position) {
  Queue(InputEvent::Touch(InputEvent::Type::TouchDown, finger, position));
}
void Input::QueueTouchMove(int finger, glm::vec2 position) {
  Queue(InputEvent::Touch(InputEvent::Type::TouchMove, finger, position));
}
void Input::QueueTouchUp(int finger, glm::vec2 position) {
  Queue(InputEvent::Touch(InputEvent::Type::TouchUp, finger, position));
}
void Input::QueueTouchCancel(int finger) { Queue(InputEvent::Touch(InputEvent::Type::TouchCancel, finger, {0, 0})); }
void Input::QueueKeyDown(KeyCode key) { Queue(InputEvent::Key(InputEvent::Type::KeyDown, key)); }
void Input::QueueKeyUp(KeyCode key) { Queue(InputEvent::Key(InputEvent::Type::KeyUp, key)); }

void Input::QueueMouseButton(bool down, glm::vec2 position) {
  // A repeated press or release is dropped, so presses and releases queued here alternate.
  if (down == mouseHeld_) return;
  mouseHeld_ = down;
  if (down) {
    QueueTouchDown(kMouseFinger, position);
  } else {
    QueueTouchUp(kMouseFinger, position);
  }
}

void Input::QueueMouseMove(glm::vec2 position) {
  if (mouseHeld_) QueueTouchMove(kMouseFinger, position);
}

void Input::CancelAll() {
  // Brings touches_ up to this frame first, so the list below starts from current fingers.
  Refresh();
  // Fingers that are down now, or will be once the queue has been applied.
  std::vector<Touch> fingers = touches_;
  for (const InputEvent& e : pending_) {
    if (e.type == InputEvent::Type::TouchDown &&
        std::none_of(fingers.begin(), fingers.end(), [&](const Touch& t) { return t.fingerId == e.finger; })) {
      // Only the finger id matters here, since only that goes into the cancel event.
      fingers.push_back(Touch{e.finger, TouchPhase::Began, {0, 0}, {0, 0}});
    }
  }
  for (const Touch& t : fingers) QueueTouchCancel(t.fingerId);
  // Released without looking at held_, because a KeyDown may still be waiting in the queue. For a
  // key that is not held, the event does nothing when applied.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) QueueKeyUp(static_cast<KeyCode>(k));
  // Later mouse moves, and the release of a button still held down, are now ignored until a new
  // press.
  mouseHeld_ = false;
}

}  // namespace engine

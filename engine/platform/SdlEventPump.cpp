/*
 * Drains SDL's event queue and turns each event into a call on the engine, the window or the input
 * model. Pump polls until the queue is empty and passes each event to Handle, which does the
 * sorting. Mouse and touch positions first go through ScreenMapping, and touches also get a small
 * finger id that lasts until they lift. One controller is open at a time; its instance id filters
 * the gamepad events, and F12 only leaves a flag that TakeScreenshotRequest later collects.
 */
#include "engine/platform/SdlEventPump.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <glm/common.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/ScreenMapping.h"
#include "engine/platform/SdlKeyMap.h"
#include "engine/platform/Window.h"

namespace engine {
namespace {

// The largest value an SDL axis reports. The smallest is -32768, which divides to just under -1,
// hence the clamp where the stick is passed on.
constexpr float kAxisRange = 32767.0f;

}  // namespace

SdlEventPump::SdlEventPump(Engine& engine, Window* window) : engine_(engine), window_(window) { OpenFirstController(); }

SdlEventPump::~SdlEventPump() {
  if (controller_) SDL_GameControllerClose(controller_);
}

Input& SdlEventPump::input() { return engine_.System<Input>(); }

void SdlEventPump::Pump() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
}

// Reading clears the flag, so several presses of F12 between two calls give one screenshot.
bool SdlEventPump::TakeScreenshotRequest() {
  const bool requested = screenshotRequested_;
  screenshotRequested_ = false;
  return requested;
}

// Mouse positions come in window units. The mapping is built anew for each point, so a resize or a
// switch to full screen counts at once; without a window the point passes unchanged.
glm::vec2 SdlEventPump::WindowToScreen(glm::vec2 windowPoint) const {
  if (!window_) return windowPoint;
  return ScreenMapping(window_->size(), window_->drawableSize(), window_->gameViewport()).FromWindow(windowPoint);
}

// SDL gives touches as fractions of the window from 0 to 1, not as window units, so they need the
// other conversion.
glm::vec2 SdlEventPump::TouchToScreen(glm::vec2 fraction) const {
  if (!window_) return fraction;
  return ScreenMapping(window_->size(), window_->drawableSize(), window_->gameViewport()).FromNormalized(fraction);
}

// Returns the id a touch already has, or with create the smallest one not in use. With ids 0 and 1
// held, lifting 0 frees it, and the next touch gets 0 while the other stays 1. An unknown touch
// without create gives -2, which callers drop by testing for >= 0.
int SdlEventPump::FingerFor(std::int64_t touchFinger, bool create) {
  if (auto it = fingers_.find(touchFinger); it != fingers_.end()) return it->second;
  if (!create) return -2;
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& entry) { return entry.second == id; })) ++id;
  fingers_[touchFinger] = id;
  return id;
}

// Does nothing while a controller is open, so a second gamepad never displaces the first. The loop
// counts device indices, which shift as devices come and go; the instance id is kept because later
// events carry that.
void SdlEventPump::OpenFirstController() {
  if (controller_ || SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    controller_ = SDL_GameControllerOpen(i);
    if (controller_) {
      controllerId_ = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller_));
      return;
    }
  }
}

void SdlEventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: engine_.RequestQuit(); break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) engine_.RequestQuit();
      // A finger or key held while the focus leaves never reports its release.
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) input().CancelAll();
      break;
    case SDL_KEYDOWN: {
      // SDL repeats key-down while a key is held; only the first press counts.
      if (event.key.repeat) break;
      const KeyCode key = SdlKeyMap::FromScancode(event.key.keysym.scancode);
      // F11 and F12 act here and still go on to the input model like other keys.
      if (key == KeyCode::F11 && window_) window_->ToggleFullscreen();
      if (key == KeyCode::F12) screenshotRequested_ = true;
      if (key != KeyCode::None) input().QueueKeyDown(key);
      break;
    }
    case SDL_KEYUP: {
      const KeyCode key = SdlKeyMap::FromScancode(event.key.keysym.scancode);
      if (key != KeyCode::None) input().QueueKeyUp(key);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Mouse events that SDL makes out of touches are skipped, since the finger events already
      // report them.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      input().QueueMouseButton(event.type == SDL_MOUSEBUTTONDOWN, WindowToScreen({static_cast<float>(event.button.x),
                                                                                  static_cast<float>(event.button.y)}));
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      input().QueueMouseMove(WindowToScreen({static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)}));
      break;
    case SDL_FINGERDOWN:
      input().QueueTouchDown(FingerFor(event.tfinger.fingerId, true),
                             TouchToScreen({event.tfinger.x, event.tfinger.y}));
      break;
    case SDL_FINGERMOTION:
      // Motion of a touch whose start was not seen is dropped instead of starting a new finger.
      if (const int finger = FingerFor(event.tfinger.fingerId, false); finger >= 0) {
        input().QueueTouchMove(finger, TouchToScreen({event.tfinger.x, event.tfinger.y}));
      }
      break;
    case SDL_FINGERUP:
      if (const int finger = FingerFor(event.tfinger.fingerId, false); finger >= 0) {
        input().QueueTouchUp(finger, TouchToScreen({event.tfinger.x, event.tfinger.y}));
        // Erased only after the release is queued, which frees the small id for the next touch.
        fingers_.erase(event.tfinger.fingerId);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED: OpenFirstController(); break;
    case SDL_CONTROLLERDEVICEREMOVED:
      if (controller_ && event.cdevice.which == controllerId_) {
        SDL_GameControllerClose(controller_);
        controller_ = nullptr;
        controllerId_ = -1;
        // stick_ keeps its value between axis events, so it is centred here before another
        // controller, if one is plugged in, takes over.
        stick_ = {0, 0};
        input().SetGamepadStick(stick_);
        OpenFirstController();
      }
      break;
    case SDL_CONTROLLERAXISMOTION:
      if (event.caxis.which != controllerId_) break;
      // SDL's stick points down for positive y; the game's points up.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) stick_.x = event.caxis.value / kAxisRange;
      // Each event carries one axis, so stick_ remembers the other. A value of -32768 becomes
      // about 1.00003 here and is clamped to 1 below.
      if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) stick_.y = -event.caxis.value / kAxisRange;
      input().SetGamepadStick(glm::clamp(stick_, glm::vec2(-1), glm::vec2(1)));
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (event.cbutton.which != controllerId_) break;
      const KeyCode key = SdlKeyMap::FromControllerButton(static_cast<SDL_GameControllerButton>(event.cbutton.button));
      if (key == KeyCode::None) break;
      if (event.type == SDL_CONTROLLERBUTTONDOWN)
        input().QueueKeyDown(key);
      else
        input().QueueKeyUp(key);
      break;
    }
    default: break;
  }
}

}  // namespace engine

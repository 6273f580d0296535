#pragma once

#include <cstdint>
#include <map>

#include <glm/vec2.hpp>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

class Engine;
class Input;
class Window;

// Hands SDL's events to the game once a frame: closing the window asks the engine
// to quit, F11 switches full screen, F12 asks for a screenshot, and touches, the
// mouse (as the first finger), keys and the first gamepad go into the input model.
class SdlEventPump {
 public:
  SdlEventPump(Engine& engine, Window* window);
  ~SdlEventPump();
  SdlEventPump(const SdlEventPump&) = delete;
  SdlEventPump& operator=(const SdlEventPump&) = delete;

  // Handles every event that is waiting.
  void Pump();
  // True once after F12 was pressed.
  bool TakeScreenshotRequest();

  void Handle(const SDL_Event& event);

  // The game controller in use, or nullptr when none is plugged in.
  _SDL_GameController* controller() const { return controller_; }

 private:
  glm::vec2 WindowToScreen(glm::vec2 windowPoint) const;
  glm::vec2 TouchToScreen(glm::vec2 fraction) const;
  int FingerFor(std::int64_t touchFinger, bool create);
  void OpenFirstController();
  Input& input();

  Engine& engine_;
  Window* window_;
  _SDL_GameController* controller_ = nullptr;
  std::int32_t controllerId_ = -1;
  // SDL's finger ids are large numbers; the game's are small ones, reused once free.
  std::map<std::int64_t, int> fingers_;
  glm::vec2 stick_{0, 0};
  bool screenshotRequested_ = false;
};

}  // namespace engine

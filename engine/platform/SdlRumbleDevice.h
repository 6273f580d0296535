#pragma once

#include <functional>

#include "engine/input/Rumble.h"

struct _SDL_GameController;

namespace engine {

// Rumble on the game controller that the window's event pump has open, if any.
class SdlRumbleDevice : public RumbleDevice {
 public:
  using ControllerSource = std::function<_SDL_GameController*()>;
  explicit SdlRumbleDevice(ControllerSource controller) : controller_(std::move(controller)) {}

  bool Rumble(float low, float high, int milliseconds) override;

 private:
  ControllerSource controller_;
};

}  // namespace engine

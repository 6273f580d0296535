#pragma once

#include <memory>

#include "engine/platform/DeviceFactsSdl.h"

namespace engine {

class Window;

// The device as the game's window shows it: the screen is the letterboxed game
// screen inside the window (a portrait shape whatever the window's), unless the
// game asked for a rendering resolution of its own, which the renderer then scales
// into that screen. Everything else is the SDL device's.
class WindowDeviceFacts : public DeviceFactsSdl {
 public:
  explicit WindowDeviceFacts(Window& window);

  glm::ivec2 screenSize() const override;
  Rect safeArea() const override;
  void SetResolution(int width, int height, bool fullScreen) override;

 private:
  Window& window_;
  bool resolutionRequested_ = false;
};

}  // namespace engine

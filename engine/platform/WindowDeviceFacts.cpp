/*
 * Reports the letterboxed game viewport as the screen size until a resolution is requested; from
 * then on, or while the viewport is empty, the base class answers.
 */
#include "engine/platform/WindowDeviceFacts.h"

#include "engine/platform/Window.h"

namespace engine {

WindowDeviceFacts::WindowDeviceFacts(Window& window) : window_(window) { SetWindow(window.native()); }

glm::ivec2 WindowDeviceFacts::screenSize() const {
  if (resolutionRequested_) return DeviceFactsSdl::screenSize();
  const ScreenViewport viewport = window_.gameViewport();
  if (viewport.empty()) return DeviceFactsSdl::screenSize();
  return {viewport.width, viewport.height};
}

// The whole screen counts as safe, with its origin at 0, 0.
Rect WindowDeviceFacts::safeArea() const {
  const glm::ivec2 size = screenSize();
  return Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

void WindowDeviceFacts::SetResolution(int width, int height, bool fullScreen) {
  // Sizes of zero or less leave the viewport in charge.
  if (width > 0 && height > 0) resolutionRequested_ = true;
  DeviceFactsSdl::SetResolution(width, height, fullScreen);
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/device/ScreenViewport.h"
#include "engine/platform/WindowSettings.h"

struct SDL_Window;

namespace engine {

// The game's window with its OpenGL 3.3 core context, current on the main thread
// for the window's whole life.
class Window {
 public:
  // Dots per inch of a screen that draws one pixel per window unit.
  static constexpr float kBaseDpi = 96;

  // Nullptr and a message when the window or its context cannot be made.
  static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* native() const { return window_; }
  std::uint32_t id() const;

  // In window units.
  glm::ivec2 size() const;
  // In pixels: larger than size() on a high-density screen.
  glm::ivec2 drawableSize() const;
  // Pixels per window unit, from the drawable against the window (SDL's own DPI
  // query fails on virtual displays).
  float pixelDensity() const;
  float dpi() const { return kBaseDpi * pixelDensity(); }
  // Where the game screen sits in the drawable area (letterboxed to a portrait shape).
  ScreenViewport gameViewport() const;

  bool fullscreen() const;
  void SetFullscreen(bool fullscreen);
  void ToggleFullscreen() { SetFullscreen(!fullscreen()); }
  // Asks the window for a new size in window units (ignored in full screen).
  void Resize(int width, int height);

  // Waits until OpenGL has carried out every command given so far (the software
  // rasteriser draws on threads of its own), so that a swap after it only shows.
  void FinishDrawing();
  void SwapBuffers();
  // Whether swaps wait for the display's refresh (asked for and granted by the driver).
  bool vsync() const { return vsync_; }
  // The OpenGL version of the context, e.g. "4.5 (Core Profile) Mesa 22.3.6".
  std::string glVersion() const;
  std::string glRenderer() const;

 private:
  Window() = default;
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
};

}  // namespace engine

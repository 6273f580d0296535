#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/FrontEndSettings.h"

namespace engine {

class Engine;
class GlRenderer;
class SdlEventPump;
class SdlRuntime;
class Window;

// What makes the engine something a person plays and sees: SDL, the window with
// its OpenGL context, the renderer (an engine system), the real device facts, the
// interface's font metrics, the sound device and the event pump. The application
// calls BeginFrame before each frame and Present after it.
//
// Without a sound device the game plays silently (logged once). Closing the window
// asks the engine to quit; F11 switches full screen; F12 writes a screenshot into
// the data folder.
class FrontEnd {
 public:
  // Nullptr and the reason when there is no window or no OpenGL 3.3.
  static std::unique_ptr<FrontEnd> Open(Engine& engine, const FrontEndSettings& settings, std::string& error);
  // Gives the engine back its headless stand-ins (null sound, fallback metrics,
  // headless device) and frees the renderer's OpenGL objects before the window goes.
  ~FrontEnd();
  FrontEnd(const FrontEnd&) = delete;
  FrontEnd& operator=(const FrontEnd&) = delete;

  // Handles the window's events and tells the renderer where the game screen is.
  void BeginFrame();
  // Waits until the frame's drawing is done, so that Present only shows it.
  void FinishDrawing();
  // Writes a requested F12 screenshot and shows the frame.
  void Present();
  // Draws the loaded scenes once without showing them, so that the shaders are
  // built before the first frame (call after the first scene is loaded).
  void WarmUp();
  // One step of building the driver's code for the states later scenes draw with
  // (see GlRenderer::WarmUpStates); false once there is nothing left to build.
  bool WarmUpStates();
  // The frame drawn last (call between the frame and Present).
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error);

  Window& window() { return *window_; }
  GlRenderer& renderer() { return *renderer_; }
  bool hasSound() const { return hasSound_; }

  // "screenshot-<date>-<time>.png" in a folder, made unique by a number when needed.
  static std::filesystem::path ScreenshotName(const std::filesystem::path& folder);

 private:
  explicit FrontEnd(Engine& engine);

  Engine& engine_;
  std::unique_ptr<SdlRuntime> sdl_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<SdlEventPump> events_;
  GlRenderer* renderer_ = nullptr;
  bool hasSound_ = false;
};

}  // namespace engine

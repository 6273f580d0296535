#pragma once

#include <memory>
#include <string>

namespace engine {

// The SDL libraries for one run: SDL itself (video, events, game controllers),
// SDL_ttf and SDL_image, shut down again in reverse order. Audio is opened
// separately (SdlAudioBackend) because a machine without a sound device still plays.
class SdlRuntime {
 public:
  struct Settings {
    // Draw without any display: SDL's offscreen driver gives an OpenGL context on
    // the software renderer without an X server (screenshots of headless runs).
    bool offscreenVideo = false;
  };

  // Nullptr and a message when SDL cannot start.
  static std::unique_ptr<SdlRuntime> Start(const Settings& settings, std::string& error);
  ~SdlRuntime();
  SdlRuntime(const SdlRuntime&) = delete;
  SdlRuntime& operator=(const SdlRuntime&) = delete;

  // The video driver SDL chose ("x11", "wayland", "offscreen").
  std::string videoDriver() const;

 private:
  SdlRuntime() = default;
  bool ttf_ = false;
  bool image_ = false;
};

}  // namespace engine

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DeviceFacts.h"
#include "engine/device/WebRequest.h"

struct SDL_Window;

namespace engine {

// The device as SDL sees it. The window backend hands over its window; until
// then the screen is the requested resolution, or 1080 x 1920. Density comes from
// SDL's display query, or, where that fails (under Xvfb), from the drawable size
// against the window size at 96 dots per inch a point. SDL2 knows no safe area:
// it is the whole screen. The language is read once, from SDL's preferred locales,
// else from LC_ALL, LC_MESSAGES and LANG. Web requests go through libcurl unless
// another requester is given.
class DeviceFactsSdl : public DeviceFacts {
 public:
  explicit DeviceFactsSdl(std::unique_ptr<WebRequest> web = nullptr);
  ~DeviceFactsSdl() override;

  void SetWindow(SDL_Window* window) { window_ = window; }

  glm::ivec2 screenSize() const override;
  float dpi() const override;
  Rect safeArea() const override;
  bool fullScreen() const override;
  void SetResolution(int width, int height, bool fullScreen) override;
  int targetFrameRate() const override { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  Locale locale() const override;
  // Reads the language again (after SDL reports that the user changed it).
  void RefreshLocale() { locale_.reset(); }
  bool OpenURL(const std::string& url) override;
  WebRequest& web() override { return *web_; }

  // The first of `preferred` that reads as a locale, else the first of the
  // environment's LC_ALL, LC_MESSAGES and LANG that does; empty when none does.
  static Locale ChooseLocale(const std::vector<std::string>& preferred,
                             const std::function<const char*(const char*)>& environment);

 private:
  SDL_Window* window_ = nullptr;
  glm::ivec2 resolution_{0, 0};
  bool fullScreen_ = false;
  int targetFrameRate_ = 60;
  mutable std::optional<Locale> locale_;
  std::unique_ptr<WebRequest> web_;
};

}  // namespace engine

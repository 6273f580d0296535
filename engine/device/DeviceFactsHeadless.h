#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/DeviceFacts.h"
#include "engine/device/WebRequest.h"

namespace engine {

// The device of headless runs and tests: a 1080 x 1920 screen at 96 dots per inch
// without cutouts, English (US), 60 frames per second, every value settable. Web
// pages are not opened but noted; web requests go to the requester given, by
// default an offline WebRequestFake.
class DeviceFactsHeadless : public DeviceFacts {
 public:
  explicit DeviceFactsHeadless(std::unique_ptr<WebRequest> web = nullptr);
  ~DeviceFactsHeadless() override;

  glm::ivec2 screenSize() const override { return screenSize_; }
  float dpi() const override { return dpi_; }
  Rect safeArea() const override;
  bool fullScreen() const override { return fullScreen_; }
  void SetResolution(int width, int height, bool fullScreen) override;
  int targetFrameRate() const override { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) override { targetFrameRate_ = framesPerSecond; }
  Locale locale() const override { return locale_; }
  bool OpenURL(const std::string& url) override;
  WebRequest& web() override { return *web_; }

  void SetScreenSize(glm::ivec2 size) { screenSize_ = size; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  // A safe area of its own; without one it is the whole screen.
  void SetSafeArea(const Rect& area) { safeArea_ = area; }
  void SetLocale(Locale locale) { locale_ = std::move(locale); }
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }

 private:
  glm::ivec2 screenSize_{1080, 1920};
  float dpi_ = 96;
  std::optional<Rect> safeArea_;
  bool fullScreen_ = true;
  int targetFrameRate_ = 60;
  Locale locale_{"en", "US", ""};
  std::vector<std::string> openedUrls_;
  std::unique_ptr<WebRequest> web_;
};

}  // namespace engine

/*
 * Keeps the device's answers in plain members that the setters change. Refused resolutions and
 * addresses leave that state as it was.
 */
#include "engine/device/DeviceFactsHeadless.h"

#include "engine/core/Log.h"
#include "engine/device/WebRequestFake.h"

namespace engine {

// A null requester is replaced here because web() dereferences web_ without a check.
DeviceFactsHeadless::DeviceFactsHeadless(std::unique_ptr<WebRequest> web)
    : web_(web ? std::move(web) : std::make_unique<WebRequestFake>()) {}

DeviceFactsHeadless::~DeviceFactsHeadless() = default;

Rect DeviceFactsHeadless::safeArea() const {
  // Worked out on each call, so without an area of its own the result follows later resolution
  // changes.
  return safeArea_.value_or(Rect{0, 0, static_cast<float>(screenSize_.x), static_cast<float>(screenSize_.y)});
}

void DeviceFactsHeadless::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) {
    Log::Warning("a resolution of " + std::to_string(width) + " x " + std::to_string(height) + " was refused");
    return;
  }
  screenSize_ = {width, height};
  fullScreen_ = fullScreen;
}

bool DeviceFactsHeadless::OpenURL(const std::string& url) {
  if (!WebRequest::IsWebAddress(url)) return false;
  openedUrls_.push_back(url);
  return true;
}

}  // namespace engine

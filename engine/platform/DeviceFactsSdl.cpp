/*
 * Answers questions about the screen, density, language and browser from SDL, with a fallback
 * wherever SDL has no answer. The size queries work with or without a window, and the safe area is
 * built from whatever screenSize returns. SetResolution stores its request, which screenSize then
 * prefers to the window's own pixels. The locale is worked out at the first call and kept until
 * RefreshLocale clears it.
 */
#include "engine/platform/DeviceFactsSdl.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/WebRequestCurl.h"

namespace engine {

// A null requester is replaced here, because web() dereferences the pointer without a check.
DeviceFactsSdl::DeviceFactsSdl(std::unique_ptr<WebRequest> web)
    : web_(web ? std::move(web) : std::make_unique<WebRequestCurl>()) {}

DeviceFactsSdl::~DeviceFactsSdl() = default;

glm::ivec2 DeviceFactsSdl::screenSize() const {
  if (resolution_.x > 0 && resolution_.y > 0) return resolution_;
  if (window_) {
    int width = 0, height = 0;
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    if (width > 0 && height > 0) return {width, height};
  }
  return {1080, 1920};
}

float DeviceFactsSdl::dpi() const {
  constexpr float kPointsPerInch = 96;
  if (!window_) return kPointsPerInch;
  float diagonal = 0;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // SDL gives a negative index when it cannot tell the display, and a reported density of zero
  // counts as no answer too.
  if (display >= 0 && SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 && diagonal > 0) return diagonal;
  int points = 0, pixels = 0, unused = 0;
  SDL_GetWindowSize(window_, &points, &unused);
  SDL_GetWindowSizeInPixels(window_, &pixels, &unused);
  // A window 1280 units wide with 2560 pixels gives 96 * 2560 / 1280 = 192; a zero width on either
  // side gives plain 96.
  return points > 0 && pixels > 0 ? kPointsPerInch * static_cast<float>(pixels) / static_cast<float>(points)
                                  : kPointsPerInch;
}

Rect DeviceFactsSdl::safeArea() const {
  const glm::ivec2 size = screenSize();
  return Rect{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)};
}

bool DeviceFactsSdl::fullScreen() const {
  if (!window_) return fullScreen_;
  // The desktop full-screen flag contains the SDL_WINDOW_FULLSCREEN bit, so this one test covers
  // both kinds of full screen.
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

void DeviceFactsSdl::SetResolution(int width, int height, bool fullScreen) {
  // A refused size leaves the full-screen setting untouched as well.
  if (width <= 0 || height <= 0) {
    Log::Warning("a resolution of " + std::to_string(width) + " x " + std::to_string(height) + " was refused");
    return;
  }
  resolution_ = {width, height};
  fullScreen_ = fullScreen;
  // A failure here is only logged: the stored values stay, but fullScreen() keeps reporting the
  // window's real flags.
  if (window_ && SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("the window's full-screen setting could not change: ") + SDL_GetError());
  }
}

DeviceFacts::Locale DeviceFactsSdl::ChooseLocale(const std::vector<std::string>& preferred,
                                                 const std::function<const char*(const char*)>& environment) {
  for (const std::string& name : preferred) {
    if (Locale locale = Locale::Parse(name); !locale.empty()) return locale;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment(variable);
    if (!value || !*value) continue;
    // The first variable that is set decides, as for every POSIX program.
    return Locale::Parse(value);
  }
  return {};
}

DeviceFacts::Locale DeviceFactsSdl::locale() const {
  if (locale_) return *locale_;
  std::vector<std::string> preferred;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // The list ends with an entry whose language is null. A country may be missing: "en" with "US"
    // becomes "en_US", and "en" alone stays "en".
    for (const SDL_Locale* l = list; l->language; ++l) {
      preferred.push_back(std::string(l->language) + (l->country ? std::string("_") + l->country : std::string()));
    }
    // SDL hands over the whole list as one allocation, so a single free is enough once the strings
    // are copied.
    SDL_free(list);
  }
  locale_ = ChooseLocale(preferred, [](const char* name) { return std::getenv(name); });
  return *locale_;
}

bool DeviceFactsSdl::OpenURL(const std::string& url) {
  if (!WebRequest::IsWebAddress(url)) {
    Log::Warning("only http and https pages are opened in the browser");
    return false;
  }
  // SDL reports success even when no browser could be started; there is no better answer.
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning(std::string("the browser could not be asked to open the page: ") + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine

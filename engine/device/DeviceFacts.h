#pragma once

#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "engine/core/Rect.h"

namespace engine {

class WebRequest;

// What the game asks of the device it runs on: the screen, its density and safe
// area, the rendering resolution and frame rate, the user's language and region,
// the system browser and plain web requests. DeviceFactsSdl answers on a real
// machine, DeviceFactsHeadless in headless runs and tests.
class DeviceFacts {
 public:
  // A language and region, as "en"/"US", "zh"/"TW" (script "Hant"), "ar"/"".
  struct Locale {
    std::string language;  // ISO 639, lower case; empty when unknown
    std::string region;    // ISO 3166 (or a UN M.49 number), upper case; empty when none
    std::string script;    // ISO 15924, "Hant"; empty when none

    // Reads POSIX and BCP 47 names: "en_US.UTF-8", "de-AT", "zh-Hant-TW",
    // "sr_RS@latin". "C", "POSIX" and anything malformed give an empty locale.
    static Locale Parse(std::string_view name);
    bool empty() const { return language.empty(); }
    friend bool operator==(const Locale&, const Locale&) = default;
  };

  virtual ~DeviceFacts() = default;

  // The screen the game draws on, in pixels: the rendering resolution.
  virtual glm::ivec2 screenSize() const = 0;
  // Dots per inch of the display.
  virtual float dpi() const = 0;
  // The part of the screen clear of notches and rounded corners, in pixels from
  // the bottom-left corner.
  virtual Rect safeArea() const = 0;
  virtual bool fullScreen() const = 0;
  // Renders at this resolution from now on (the display scales it to fit);
  // sizes that are not positive are refused.
  virtual void SetResolution(int width, int height, bool fullScreen) = 0;
  virtual int targetFrameRate() const = 0;
  virtual void SetTargetFrameRate(int framesPerSecond) = 0;
  // The user's preferred language and region.
  virtual Locale locale() const = 0;
  // Opens an http or https page in the system browser. True when the request
  // was handed to the system (which cannot tell whether a browser appeared);
  // any other kind of address is refused.
  virtual bool OpenURL(const std::string& url) = 0;
  virtual WebRequest& web() = 0;
};

}  // namespace engine

#include "engine/platform/SdlRuntime.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

namespace engine {

std::unique_ptr<SdlRuntime> SdlRuntime::Start(const Settings& settings, std::string& error) {
  // Headless means no display at all, whatever SDL_VIDEODRIVER says.
  if (settings.offscreenVideo) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  // Touches and the mouse arrive as themselves; SDL must not imitate one with the other.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // A full-screen game stays up when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("SDL could not start its video: ") + SDL_GetError();
    return nullptr;
  }
  std::unique_ptr<SdlRuntime> runtime(new SdlRuntime());
  // Game controllers are a nicety: a machine without them still plays.
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  if (TTF_Init() != 0) {
    error = std::string("SDL_ttf could not start: ") + TTF_GetError();
    return nullptr;
  }
  runtime->ttf_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("SDL_image could not start its PNG reader: ") + IMG_GetError();
    return nullptr;
  }
  runtime->image_ = true;
  return runtime;
}

SdlRuntime::~SdlRuntime() {
  if (image_) IMG_Quit();
  if (ttf_) TTF_Quit();
  SDL_Quit();
}

std::string SdlRuntime::videoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver ? driver : "";
}

}  // namespace engine

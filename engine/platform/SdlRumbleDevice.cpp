/*
 * Asks for the controller anew on each call, so one plugged in or removed meanwhile is respected.
 */
#include "engine/platform/SdlRumbleDevice.h"

#include <cmath>

#include <SDL2/SDL.h>

namespace engine {

bool SdlRumbleDevice::Rumble(float low, float high, int milliseconds) {
  SDL_GameController* controller = controller_ ? controller_() : nullptr;
  if (!controller) return false;
  // Strengths must lie in 0..1 to fit 16 bits; 0.5 gives 32768.
  const auto motor = [](float strength) { return static_cast<Uint16>(std::lround(strength * 0xFFFF)); };
  return SDL_GameControllerRumble(controller, motor(low), motor(high), static_cast<Uint32>(milliseconds)) == 0;
}

}  // namespace engine

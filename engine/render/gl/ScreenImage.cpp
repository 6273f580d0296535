/*
 * Writes a picture as a PNG through a temporary SDL surface, refusing one whose buffer is too
 * short for its size.
 */
#include "engine/render/gl/ScreenImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace engine {

bool ScreenImage::SavePng(const std::string& path, std::string& error) const {
  if (empty() || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    error = "there is no picture to write";
    return false;
  }
  // The surface borrows the pixels instead of copying them, so freeing it below leaves them alone.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), width, height, 32,
                                                            width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  const bool written = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!written) error = IMG_GetError();
  SDL_FreeSurface(surface);
  return written;
}

}  // namespace engine

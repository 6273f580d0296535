/*
 * Renders the runs of a shaped line into one four-channel image. Rasterize sizes the image, then
 * for each run gets a font from the library, prepares it and hands the rendered surface to Stamp,
 * which merges the surface's alpha into the fill or outline channel. A last pass over the image
 * derives the shadow and the combined channel, so it has to come after the runs are stamped.
 */
#include "engine/render/text/GlyphRasterizer.h"

#include <algorithm>

#include <SDL2/SDL_ttf.h>

#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/LineShaper.h"

namespace engine {
namespace {

enum Channel { kFill = 0, kOutline = 1, kShadow = 2, kAny = 3 };

// Takes the larger coverage of a rendered surface into one channel of the image.
void Stamp(GlyphBitmap& image, SDL_Surface* surface, int left, int top, int channel) {
  if (!surface) return;
  SDL_Surface* argb = surface;
  // ARGB8888 keeps alpha in the top byte of each 32-bit pixel, which the shift by 24 below relies
  // on.
  if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
    argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return;
  }
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h; ++y) {
    const int ty = top + y;
    if (ty < 0 || ty >= image.height) continue;
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                             static_cast<size_t>(y) * static_cast<size_t>(argb->pitch));
    for (int x = 0; x < argb->w; ++x) {
      const int tx = left + x;
      if (tx < 0 || tx >= image.width) continue;
      const auto coverage = static_cast<std::uint8_t>(row[x] >> 24);
      if (coverage == 0) continue;
      std::uint8_t* pixel =
          &image.pixels[(static_cast<size_t>(ty) * static_cast<size_t>(image.width) + static_cast<size_t>(tx)) * 4];
      // Surfaces of neighbouring runs can overlap; keeping the larger value stops a later run's
      // faint edge from weakening pixels already drawn.
      pixel[channel] = std::max(pixel[channel], coverage);
    }
  }
  SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
}

}  // namespace

GlyphBitmap GlyphRasterizer::Rasterize(const ShapedLine& line, int pixelSize, const GlyphStyle& style) {
  GlyphBitmap image;
  const int outline = std::max(style.outline, 0);
  const int left = outline + std::max(-style.shadowX, 0);
  const int right = outline + std::max(style.shadowX, 0);
  const int top = outline + std::max(-style.shadowY, 0);
  const int bottom = outline + std::max(style.shadowY, 0);
  image.originX = left;
  image.baseline = top + line.ascent;
  image.width = std::max(line.width, 1) + left + right;
  image.height = std::max(line.height(), 1) + top + bottom;
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4, 0);
  const SDL_Color white{255, 255, 255, 255};

  for (const ShapedRun& run : line.runs) {
    if (run.width <= 0) continue;
    const int runTop = image.baseline - run.ascent;
    const int runLeft = image.originX + run.x;
    if (TTF_Font* font = fonts_.Open(run.face, pixelSize, 0, run.embolden)) {
      // The library keeps fonts open and shares them between runs, so this one may still carry
      // another run's direction and script.
      LineShaper::Prepare(font, run);
      SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
      Stamp(image, surface, runLeft, runTop, kFill);
      SDL_FreeSurface(surface);
    }
    if (outline > 0) {
      if (TTF_Font* font = fonts_.Open(run.face, pixelSize, outline, run.embolden)) {
        LineShaper::Prepare(font, run);
        // SDL_ttf grows an outlined rendering by the outline on every side.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), white);
        Stamp(image, surface, runLeft - outline, runTop - outline, kOutline);
        SDL_FreeSurface(surface);
      }
    }
  }

  // The shadow is what the letters and their outline cover, shifted.
  const int width = image.width;
  const int height = image.height;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = &image.pixels[(static_cast<size_t>(y) * width + static_cast<size_t>(x)) * 4];
      if (style.hasShadow()) {
        const int sx = x - style.shadowX;
        const int sy = y - style.shadowY;
        if (sx >= 0 && sx < width && sy >= 0 && sy < height) {
          const std::uint8_t* source = &image.pixels[(static_cast<size_t>(sy) * width + static_cast<size_t>(sx)) * 4];
          // The copy can be made in place because this pass reads fill and outline but writes only
          // the other two channels.
          pixel[kShadow] = std::max(source[kFill], source[kOutline]);
        }
      }
      pixel[kAny] = std::max({pixel[kFill], pixel[kOutline], pixel[kShadow]});
    }
  }
  return image;
}

}  // namespace engine

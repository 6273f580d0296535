#pragma once

#include <cstdint>
#include <memory>

#include <epoxy/gl.h>

namespace engine {

// A 2D RGBA texture. Pictures get mipmaps so that they shrink smoothly; glyph
// images are drawn pixel for pixel and need none.
class GlTexture {
 public:
  struct Options {
    bool mipmaps = false;
    bool repeat = false;
    bool nearest = false;
  };

  // Rows top first, four bytes a pixel.
  static std::unique_ptr<GlTexture> FromRgba(int width, int height, const std::uint8_t* pixels, Options options);
  static std::unique_ptr<GlTexture> FromRgba(int width, int height, const std::uint8_t* pixels) {
    return FromRgba(width, height, pixels, Options{});
  }
  // New pixels of the same size, rows top first, in the same storage (a video's next
  // picture); mipmaps are not redrawn.
  void Replace(const std::uint8_t* pixels);
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;

  GLuint id() const { return id_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlTexture() = default;
  GLuint id_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine

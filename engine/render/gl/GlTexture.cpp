/*
 * Uploads tightly packed RGBA bytes into a 2D texture and owns the OpenGL name until destruction.
 * FromRgba fixes the size, wrapping and filters once; Replace later rewrites level 0 within that
 * same storage. Both leave the texture bound to GL_TEXTURE_2D on the active unit.
 */
#include "engine/render/gl/GlTexture.h"

#include <vector>

#include "engine/render/gl/MipChain.h"

namespace engine {

std::unique_ptr<GlTexture> GlTexture::FromRgba(int width, int height, const std::uint8_t* pixels, Options options) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<GlTexture> texture(new GlTexture());
  texture->width_ = width;
  texture->height_ = height;
  glGenTextures(1, &texture->id_);
  glBindTexture(GL_TEXTURE_2D, texture->id_);
  // Unpack settings are context-wide state that other code may have changed, so both are set
  // before each upload to match rows without padding.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  const GLint wrap = options.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  const GLint magnify = options.nearest ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, magnify);
  if (options.mipmaps) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    const std::vector<MipChain::Level> levels = MipChain::Below(width, height, pixels);
    for (size_t i = 0; i < levels.size(); ++i) {
      // Level 0 is the full picture, so levels[0] goes to level 1, levels[1] to level 2 and so on.
      glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, levels[i].pixels.data());
    }
  } else {
    // OpenGL's default minifying filter reads mipmaps; without this line a texture with only level
    // 0 would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, magnify);
  }
  return texture;
}

// The pixels must hold width_ * height_ * 4 bytes, since the size isn't passed again.
void GlTexture::Replace(const std::uint8_t* pixels) {
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

GlTexture::~GlTexture() {
  if (id_) glDeleteTextures(1, &id_);
}

}  // namespace engine

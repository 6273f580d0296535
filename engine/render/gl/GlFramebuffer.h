#pragma once

#include <memory>

#include <epoxy/gl.h>

namespace engine {

// An offscreen colour and depth target: the game screen is drawn here when it is
// rendered at another size than the window shows it (a lowered resolution), then
// scaled into the window.
class GlFramebuffer {
 public:
  static std::unique_ptr<GlFramebuffer> Create(int width, int height);
  ~GlFramebuffer();
  GlFramebuffer(const GlFramebuffer&) = delete;
  GlFramebuffer& operator=(const GlFramebuffer&) = delete;

  GLuint id() const { return framebuffer_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  GlFramebuffer() = default;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace engine

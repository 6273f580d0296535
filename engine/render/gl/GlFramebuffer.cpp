/*
 * Builds and frees an offscreen target: one framebuffer with a colour renderbuffer and a combined
 * depth and stencil renderbuffer. Create stores each name in the object as it goes, so when the
 * completeness check fails the destructor releases all that was made.
 */
#include "engine/render/gl/GlFramebuffer.h"

namespace engine {

std::unique_ptr<GlFramebuffer> GlFramebuffer::Create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  std::unique_ptr<GlFramebuffer> target(new GlFramebuffer());
  target->width_ = width;
  target->height_ = height;
  glGenFramebuffers(1, &target->framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer_);
  glGenRenderbuffers(1, &target->color_);
  glBindRenderbuffer(GL_RENDERBUFFER, target->color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->color_);
  glGenRenderbuffers(1, &target->depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, target->depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->depth_);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The default framebuffer is bound again on success and failure alike; whoever draws into the
  // target binds id() first.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) return nullptr;
  return target;
}

GlFramebuffer::~GlFramebuffer() {
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
}

}  // namespace engine

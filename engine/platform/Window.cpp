/*
 * Creates the SDL window and its OpenGL context and answers questions about their size, density
 * and state. Open works in a fixed order: attributes, window, context, version check, swap
 * interval. Sizes are asked of SDL on every call rather than stored, so they follow resizes and
 * full-screen switches. Window units and pixels are kept apart: gameViewport works in pixels,
 * Resize in window units.
 */
#include "engine/platform/Window.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/platform/Letterbox.h"

namespace engine {
namespace {

std::string GlString(GLenum name) {
  // glGetString gives null when it fails, for instance without a current context.
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
  // SDL reads these attributes when it creates the window and context, so they must be set before
  // both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  // High DPI lets the drawable area have more pixels than the window has units.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
  // The desktop kind of full screen keeps the display's resolution.
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

  // Owned from the start, so each early return below destroys whatever was already made.
  std::unique_ptr<Window> window(new Window());
  window->window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
  if (!window->window_) {
    error = std::string("the window could not be opened: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window->window_, 135, 240);
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (!window->context_) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    return nullptr;
  }
  if (SDL_GL_MakeCurrent(window->window_, window->context_) != 0) {
    error = std::string("the OpenGL context could not be made current: ") + SDL_GetError();
    return nullptr;
  }
  // epoxy gives the version as ten times the major plus the minor, so 3.3 is 33. It needs the
  // context to be current.
  if (epoxy_gl_version() < 33) {
    error = "OpenGL 3.3 is needed, the driver offers " + GlString(GL_VERSION);
    return nullptr;
  }
  // Not every driver can wait for the display (the offscreen one cannot); that only
  // means frames are paced by the game's own clock.
  if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
    Log::Message("the display's refresh cannot pace frames here; the game's clock does");
  }
  // Read back from the driver, so vsync() tells what is in force and not just what was asked.
  window->vsync_ = settings.vsync && SDL_GL_GetSwapInterval() != 0;
  return window;
}

Window::~Window() {
  // The context goes before the window it was made for.
  if (context_) SDL_GL_DeleteContext(context_);
  if (window_) SDL_DestroyWindow(window_);
}

std::uint32_t Window::id() const { return SDL_GetWindowID(window_); }

glm::ivec2 Window::size() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

float Window::pixelDensity() const {
  const glm::ivec2 units = size();
  const glm::ivec2 pixels = drawableSize();
  // A window without width counts as density 1, which avoids dividing by zero. Otherwise 1080
  // pixels across 540 units give 2, and dpi() gives 192.
  if (units.x <= 0 || pixels.x <= 0) return 1;
  return static_cast<float>(pixels.x) / static_cast<float>(units.x);
}

ScreenViewport Window::gameViewport() const {
  const glm::ivec2 pixels = drawableSize();
  return Letterbox::Fit(pixels.x, pixels.y);
}

// The desktop kind of full screen includes this bit, so the test finds both kinds.
bool Window::fullscreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0; }

void Window::SetFullscreen(bool fullscreen) {
  // Zero flags return to a normal window. A failure is only logged, and the window carries on as
  // it is.
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Warning(std::string("full screen could not be switched: ") + SDL_GetError());
  }
}

void Window::Resize(int width, int height) {
  if (width > 0 && height > 0 && !fullscreen()) SDL_SetWindowSize(window_, width, height);
}

void Window::FinishDrawing() { glFinish(); }

void Window::SwapBuffers() { SDL_GL_SwapWindow(window_); }

std::string Window::glVersion() const { return GlString(GL_VERSION); }
std::string Window::glRenderer() const { return GlString(GL_RENDERER); }

}  // namespace engine

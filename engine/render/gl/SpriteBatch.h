#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Color.h"

namespace engine {

class GlShader;

// Flat pictures and glyph images drawn in one pass, back to front, with
// premultiplied alpha. Triangles that share a texture go out in one draw call.
// A picture's texture holds premultiplied colour; a glyph image holds coverage of
// letters, outline and shadow, coloured here by the three colours of its vertex.
class SpriteBatch {
 public:
  struct Vertex {
    glm::vec3 position;  // pixels on the screen (z 0), or world units
    glm::vec2 uv;
    std::uint8_t color[4];    // a picture's tint, or the letters' colour
    std::uint8_t outline[4];  // glyphs only
    std::uint8_t shadow[4];   // glyphs only
    float glyphs;             // 1 for a glyph image
  };

  // Nullptr and a message when the shader does not build.
  static std::unique_ptr<SpriteBatch> Create(std::string& error);
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  // Starts a pass over a target of this many pixels (origin bottom left).
  void Begin(glm::vec2 targetSize);
  // Starts a pass in any space (the world, for text standing in it); with a depth
  // test, what the scene hides stays hidden.
  void Begin(const glm::mat4& projection, bool depthTest = false);
  // Two triangles; corners counter-clockwise from the bottom left.
  void Quad(GLuint texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& tint);
  void GlyphQuad(GLuint texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& letters,
                 const Color& outline, const Color& shadow);
  void GlyphQuad(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], const Color& letters,
                 const Color& outline, const Color& shadow);
  // A quad shaded from one colour along its bottom edge to another along its top.
  void Gradient(GLuint texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& bottom,
                const Color& top);
  // Any triangles of one picture (a radial fill).
  void Triangles(GLuint texture, const std::vector<glm::vec2>& positions, const std::vector<glm::vec2>& uvs,
                 const Color& tint);
  void End();

  // Draw calls of the last pass (for the benchmark and tests).
  int drawCalls() const { return lastDrawCalls_; }

 private:
  SpriteBatch() = default;
  void Flush();
  void SwitchTexture(GLuint texture);
  static void Pack(const Color& color, std::uint8_t out[4]);

  std::unique_ptr<GlShader> shader_;
  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint texture_ = 0;
  std::vector<Vertex> vertices_;
  int drawCalls_ = 0;
  int lastDrawCalls_ = 0;
};

}  // namespace engine

/*
 * Collects textured triangles in one vertex list and draws them in the order they were added.
 * Begin sets the shader, projection and blend state, the shape methods append vertices, and End
 * sends out what is left. When a shape brings another texture, SwitchTexture flushes the list
 * first, so the calls stay few only if neighbours share a texture. Pictures and letters go through
 * the same shader and can share a batch, told apart by a flag in each vertex. Flush relies on the
 * state Begin set, so other drawing must not change it before End.
 */
#include "engine/render/gl/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlShader.h"

namespace engine {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 uv;
layout(location = 2) in vec4 color;
layout(location = 3) in vec4 outline;
layout(location = 4) in vec4 shadow;
layout(location = 5) in float glyphs;
uniform mat4 projection;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec4 vShadow;
out float vGlyphs;
void main() {
  vUv = uv;
  vColor = color;
  vOutline = outline;
  vShadow = shadow;
  vGlyphs = glyphs;
  gl_Position = projection * vec4(position, 1.0);
}
)";

// Colours arrive straight; the result is premultiplied.
const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec4 vShadow;
in float vGlyphs;
uniform sampler2D image;
out vec4 fragColor;
vec4 Over(vec4 top, vec4 below) { return top + below * (1.0 - top.a); }
vec4 Premultiplied(vec4 c, float coverage) { float a = c.a * coverage; return vec4(c.rgb * a, a); }
void main() {
  vec4 t = texture(image, vUv);
  if (vGlyphs > 0.5) {
    vec4 c = Premultiplied(vShadow, t.b);
    c = Over(Premultiplied(vOutline, t.g), c);
    c = Over(Premultiplied(vColor, t.r), c);
    fragColor = c;
  } else {
    fragColor = t * vec4(vColor.rgb * vColor.a, vColor.a);
  }
}
)";

}  // namespace

std::unique_ptr<SpriteBatch> SpriteBatch::Create(std::string& error) {
  std::unique_ptr<SpriteBatch> batch(new SpriteBatch());
  batch->shader_ = GlShader::Build("picture", kVertexShader, kFragmentShader, error);
  if (!batch->shader_) return nullptr;
  glGenVertexArrays(1, &batch->vao_);
  glGenBuffers(1, &batch->vbo_);
  glBindVertexArray(batch->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, batch->vbo_);
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0 to 255 back onto 0.0 to 1.0 in the shader, the reverse of Pack.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, outline)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, shadow)));
  glEnableVertexAttribArray(5);
  glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, glyphs)));
  glBindVertexArray(0);
  return batch;
}

SpriteBatch::~SpriteBatch() {
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::Pack(const Color& color, std::uint8_t out[4]) {
  const float channels[4] = {color.r, color.g, color.b, color.a};
  for (int i = 0; i < 4; ++i) {
    // NaN and the infinities become 0, since clamp would let a NaN through and rounding it gives
    // no dependable result. A channel of 0.5 becomes 127.5 and rounds to 128.
    const float c = std::isfinite(channels[i]) ? std::clamp(channels[i], 0.0f, 1.0f) : 0.0f;
    out[i] = static_cast<std::uint8_t>(std::lround(c * 255.0f));
  }
}

void SpriteBatch::Begin(glm::vec2 targetSize) {
  // The origin is the bottom left corner, with y upwards. Sides of at least 1 keep the projection
  // from dividing by zero for an empty target.
  Begin(glm::ortho(0.0f, std::max(targetSize.x, 1.0f), 0.0f, std::max(targetSize.y, 1.0f), -1.0f, 1.0f));
}

void SpriteBatch::Begin(const glm::mat4& projection, bool depthTest) {
  drawCalls_ = 0;
  texture_ = 0;
  vertices_.clear();
  shader_->Use();
  glUniformMatrix4fv(shader_->Uniform("projection"), 1, GL_FALSE, glm::value_ptr(projection));
  glUniform1i(shader_->Uniform("image"), 0);
  if (depthTest) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  // Depth is at most tested, not written, so see-through edges do not hide what is drawn later.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // The fragment shader has already multiplied the colour by its alpha, so the source factor is
  // one; multiplying again would darken soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
}

void SpriteBatch::SwitchTexture(GLuint texture) {
  if (texture != texture_) {
    // Flushed before texture_ changes, because the waiting vertices belong to the old texture and
    // Flush binds whatever texture_ holds.
    Flush();
    texture_ = texture;
  }
}

void SpriteBatch::Quad(GLuint texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& tint) {
  SwitchTexture(texture);
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = Vertex{glm::vec3(corners[i], 0.0f), uvs[i], {}, {}, {}, 0.0f};
    Pack(tint, v[i].color);
  }
  // The two triangles share the diagonal from corner 0 to corner 2, so the corners must run round
  // the edge.
  for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[index]);
}

void SpriteBatch::Gradient(GLuint texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& bottom,
                           const Color& top) {
  SwitchTexture(texture);
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    v[i] = Vertex{glm::vec3(corners[i], 0.0f), uvs[i], {}, {}, {}, 0.0f};
    // Corners 0 and 1 take the bottom colour, 2 and 3 the top one; the graphics card blends
    // between them.
    Pack(i < 2 ? bottom : top, v[i].color);
  }
  for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[index]);
}

void SpriteBatch::GlyphQuad(GLuint texture, const glm::vec2 corners[4], const glm::vec2 uvs[4], const Color& letters,
                            const Color& outline, const Color& shadow) {
  const glm::vec3 flat[4] = {glm::vec3(corners[0], 0.0f), glm::vec3(corners[1], 0.0f), glm::vec3(corners[2], 0.0f),
                             glm::vec3(corners[3], 0.0f)};
  GlyphQuad(texture, flat, uvs, letters, outline, shadow);
}

void SpriteBatch::GlyphQuad(GLuint texture, const glm::vec3 corners[4], const glm::vec2 uvs[4], const Color& letters,
                            const Color& outline, const Color& shadow) {
  SwitchTexture(texture);
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    // The flag of 1 makes the shader read the texture as coverage: red for the letters, green for
    // the outline, blue for the shadow, with the letters on top.
    v[i] = Vertex{corners[i], uvs[i], {}, {}, {}, 1.0f};
    Pack(letters, v[i].color);
    Pack(outline, v[i].outline);
    Pack(shadow, v[i].shadow);
  }
  for (int index : {0, 1, 2, 0, 2, 3}) vertices_.push_back(v[index]);
}

void SpriteBatch::Triangles(GLuint texture, const std::vector<glm::vec2>& positions, const std::vector<glm::vec2>& uvs,
                            const Color& tint) {
  SwitchTexture(texture);
  Vertex v{};
  Pack(tint, v.color);
  // The shorter list sets the count. Three vertices make a triangle, so a count not divisible by
  // three would shift the triangles added after it.
  for (size_t i = 0; i < positions.size() && i < uvs.size(); ++i) {
    v.position = glm::vec3(positions[i], 0.0f);
    v.uv = uvs[i];
    vertices_.push_back(v);
  }
}

void SpriteBatch::Flush() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
               GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++drawCalls_;
  vertices_.clear();
}

void SpriteBatch::End() {
  // The shapes of the last texture are still waiting here, as no further switch sends them out.
  Flush();
  glBindVertexArray(0);
  lastDrawCalls_ = drawCalls_;
}

}  // namespace engine

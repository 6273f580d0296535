/*
 * Holds one interleaved vertex buffer of per-instance data and describes it to OpenGL by the
 * layout's stride and offsets. Upload replaces the whole contents; Bind then aims the attributes
 * at a chosen instance, which lets several draws share one upload.
 */
#include "engine/render/gl/InstanceStream.h"

namespace engine {
namespace {

// These locations must match the layout(location) numbers in the shaders that draw from the
// stream.
constexpr GLuint kModelAttribute = 2;
constexpr GLuint kNormalAttribute = 6;
constexpr GLuint kColorAttribute = 9;
constexpr GLuint kEmissionAttribute = 10;

}  // namespace

InstanceStream::InstanceStream(Layout layout) : layout_(layout) { glGenBuffers(1, &buffer_); }

InstanceStream::~InstanceStream() {
  if (buffer_) glDeleteBuffers(1, &buffer_);
}

void InstanceStream::Upload(const void* instances, size_t count) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * static_cast<size_t>(layout_.stride)), instances,
               GL_STREAM_DRAW);
}

void InstanceStream::Bind(size_t first) const {
  // OpenGL 3.3 has no base instance for draws, so the start is moved in bytes: with a 132-byte
  // stride, instance 3 starts at 396.
  const size_t base = first * static_cast<size_t>(layout_.stride);
  const auto attribute = [this, base](GLuint location, GLint width, size_t offset) {
    glEnableVertexAttribArray(location);
    // The pointer call records the buffer bound at that moment and writes into the current vertex
    // array, so the mesh's vertex array must be bound before Bind.
    glVertexAttribPointer(location, width, GL_FLOAT, GL_FALSE, layout_.stride, reinterpret_cast<void*>(base + offset));
    // A divisor of 1 moves the attribute on once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  };
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (GLuint column = 0; column < 4; ++column) {
    attribute(kModelAttribute + column, 4, layout_.model + column * 4 * sizeof(float));
  }
  const auto normalWidth = static_cast<size_t>(layout_.normalWidth);
  for (GLuint column = 0; column < 3; ++column) {
    // With 3 floats a column the columns start 0, 12 and 24 bytes into the normal; with 4 they
    // start at 0, 16 and 32.
    attribute(kNormalAttribute + column, layout_.normalWidth, layout_.normal + column * normalWidth * sizeof(float));
  }
  attribute(kColorAttribute, 4, layout_.color);
  attribute(kEmissionAttribute, 4, layout_.emission);
}

}  // namespace engine

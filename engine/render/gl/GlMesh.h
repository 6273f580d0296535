#pragma once

#include <memory>

#include <epoxy/gl.h>

#include "engine/render/gl/MeshData.h"

namespace engine {

// A mesh uploaded to the GPU: its vertex and index buffers and the vertex array
// that reads them. The instance attributes (locations 2 and up) are pointed at the
// caller's instance buffer before each draw.
class GlMesh {
 public:
  static constexpr GLuint kPositionAttribute = 0;
  static constexpr GLuint kNormalAttribute = 1;

  static std::unique_ptr<GlMesh> Upload(const MeshData& data);
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  GLuint vertexArray() const { return vao_; }
  GLsizei indexCount() const { return indexCount_; }
  size_t vertexCount() const { return vertexCount_; }

 private:
  GlMesh() = default;
  GLuint vao_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  GLsizei indexCount_ = 0;
  size_t vertexCount_ = 0;
};

}  // namespace engine

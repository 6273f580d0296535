/*
 * Copies a mesh from memory into GPU buffers and records in a vertex array how to read them.
 * Nothing of the source data is needed afterwards, since glBufferData copies it.
 */
#include "engine/render/gl/GlMesh.h"

#include <cstddef>

namespace engine {

std::unique_ptr<GlMesh> GlMesh::Upload(const MeshData& data) {
  std::unique_ptr<GlMesh> mesh(new GlMesh());
  mesh->indexCount_ = static_cast<GLsizei>(data.indices.size());
  mesh->vertexCount_ = data.vertices.size();
  glGenVertexArrays(1, &mesh->vao_);
  glGenBuffers(1, &mesh->vertices_);
  glGenBuffers(1, &mesh->indices_);
  glBindVertexArray(mesh->vao_);
  glBindBuffer(GL_ARRAY_BUFFER, mesh->vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshData::Vertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshData::Vertex));
  glEnableVertexAttribArray(kPositionAttribute);
  glVertexAttribPointer(kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, position)));
  glEnableVertexAttribArray(kNormalAttribute);
  glVertexAttribPointer(kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
  // The vertex array remembers the index buffer bound while it is active, so this must come before
  // the array is unbound; otherwise an indexed draw would find no indices.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh->indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  glBindVertexArray(0);
  return mesh;
}

// Deleting needs the OpenGL context that made the buffers to be current.
GlMesh::~GlMesh() {
  if (indices_) glDeleteBuffers(1, &indices_);
  if (vertices_) glDeleteBuffers(1, &vertices_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

}  // namespace engine

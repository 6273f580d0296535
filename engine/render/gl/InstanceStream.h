#pragma once

#include <cstddef>

#include <epoxy/gl.h>

namespace engine {

// The per-instance buffer the mesh and model passes draw from: a model matrix
// (attributes 2-5), the normal matrix's three columns (6-8), a colour (9) and an
// emission (10). Filled once a pass, bound again at the first instance of each run.
class InstanceStream {
 public:
  struct Layout {
    GLsizei stride;
    size_t model, normal, color, emission;
    GLint normalWidth;  // floats a normal column: 3, or 4 where w carries more
  };
  template <class Data>
  static Layout LayoutOf() {
    return {static_cast<GLsizei>(sizeof(Data)),
            offsetof(Data, model),
            offsetof(Data, normal),
            offsetof(Data, color),
            offsetof(Data, emission),
            static_cast<GLint>(sizeof(Data::normal) / 3 / sizeof(float))};
  }

  explicit InstanceStream(Layout layout);
  ~InstanceStream();
  InstanceStream(const InstanceStream&) = delete;
  InstanceStream& operator=(const InstanceStream&) = delete;

  void Upload(const void* instances, size_t count);
  // Points the instance attributes at the given instance onwards.
  void Bind(size_t first) const;

 private:
  Layout layout_;
  GLuint buffer_ = 0;
};

}  // namespace engine

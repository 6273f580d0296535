#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

// A mesh on the CPU: positions and normals, and triangles by index, wound counter-
// clockwise seen from outside (the side the normals point to).
struct MeshData {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace engine

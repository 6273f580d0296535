#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/MeshInstance.h"
#include "engine/render/gl/MeshLook.h"

namespace engine {

class GlShader;
class InstanceStream;

// Draws unit meshes by instancing: every run of instances that share a mesh goes
// out in one draw call, so a shop of hundreds of boxes, discs and capsules costs a
// few dozen calls. Meshes are built on first use and kept.
class MeshPass {
 public:
  struct Light {
    glm::vec3 towardsLight{0.3f, 1.0f, -0.45f};
    glm::vec3 color{0.62f, 0.60f, 0.56f};
    glm::vec3 skyAmbient{0.50f, 0.52f, 0.56f};
    glm::vec3 groundAmbient{0.34f, 0.32f, 0.30f};
    // The uniforms of the same names, which both 3D passes' shaders read.
    void SetUniforms(GlShader& shader) const;
    // GLSL: the light's uniforms and `vec4 Shade(vec3 normal, vec4 color, vec3 emission)`.
    static const char* const kShading;
    // A fragment shader: the version line, the shading, then the body.
    static std::string FragmentShader(const char* body);
  };

  static std::unique_ptr<MeshPass> Create(std::string& error);
  ~MeshPass();
  MeshPass(const MeshPass&) = delete;
  MeshPass& operator=(const MeshPass&) = delete;

  // Draws the instances in their order, batching neighbours that share a mesh.
  // Sort opaque ones by mesh first; see-through ones back to front.
  void Draw(const std::vector<MeshInstance>& instances, const glm::mat4& viewProjection, MeshLook look,
            const Light& light);

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }
  size_t meshCount() const { return meshes_.size(); }

 private:
  struct InstanceData {
    float model[16];
    float normal[9];
    float color[4];
    float emission[4];
  };
  MeshPass() = default;
  const GlMesh& MeshFor(const MeshKey& key);

  std::unique_ptr<GlShader> shader_;
  std::unique_ptr<InstanceStream> instances_;
  std::vector<InstanceData> staging_;
  std::unordered_map<MeshKey, std::unique_ptr<GlMesh>, MeshKeyHash> meshes_;
  int drawCalls_ = 0;
};

}  // namespace engine

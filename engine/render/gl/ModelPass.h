#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>
#include <glm/mat4x4.hpp>

#include "engine/render/Model.h"
#include "engine/render/gl/MeshPass.h"
#include "engine/render/gl/ModelInstance.h"

namespace engine {

class GlShader;
class InstanceStream;

// Draws models by instancing: every run of instances of one primitive of one model
// goes out in one draw call, skinned ones bent on the GPU by the frame's joint
// matrices (a buffer texture) and morphed by their two weights. A model's meshes are
// uploaded on its first draw and kept while the pass lives.
class ModelPass {
 public:
  static std::unique_ptr<ModelPass> Create(std::string& error);
  ~ModelPass();
  ModelPass(const ModelPass&) = delete;
  ModelPass& operator=(const ModelPass&) = delete;

  // Keeps the model's meshes for drawing (and the model alive while they are kept).
  void Prepare(const std::shared_ptr<const Model>& model);
  // The joint matrices the instances of this frame point into.
  void SetJoints(const std::vector<glm::mat4>& joints);
  // Draws the instances in their order, batching neighbours of one primitive.
  void Draw(const std::vector<ModelInstance>& instances, const glm::mat4& viewProjection, const MeshPass::Light& light);

  int drawCalls() const { return drawCalls_; }
  void ResetCounters() { drawCalls_ = 0; }
  size_t modelCount() const { return models_.size(); }

 private:
  struct GpuPrimitive {
    GLuint vao = 0, vertices = 0, indices = 0;
    GLsizei indexCount = 0;
  };
  struct GpuModel {
    std::shared_ptr<const Model> model;
    std::vector<std::vector<GpuPrimitive>> meshes;
  };
  struct InstanceData {
    float model[16];
    float normal[12];  // three columns; their w carry the morph weights
    float color[4];
    float emission[4];  // w: the first joint + 1, 0 when not skinned
  };
  ModelPass() = default;

  std::unique_ptr<GlShader> shader_;
  std::unique_ptr<InstanceStream> instances_;
  GLuint jointBuffer_ = 0;
  GLuint jointTexture_ = 0;
  std::vector<InstanceData> staging_;
  std::map<const Model*, GpuModel> models_;
  int drawCalls_ = 0;
};

}  // namespace engine

/*
 * Keeps model geometry on the graphics card and draws it from a flat list of instances. Create has
 * to succeed first; after that a model must go through Prepare before Draw can show it, and a
 * frame's joint matrices through SetJoints before the Draw that uses them. Draw packs the
 * instances into one staging array, uploads it whole, then walks the list again and issues one
 * call per run of neighbours. Since the order is kept, a caller gets large batches only by placing
 * equal primitives side by side. The OpenGL context has to be current throughout.
 */
#include "engine/render/gl/ModelPass.h"

#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/InstanceStream.h"

namespace engine {
namespace {

// Morph offsets are added before skinning, so they are in the same space as the unbent position. A
// joint matrix takes four texels, one a column: joint 3 starts at texel 12. Locations 2 to 10
// match the nine groups of four floats in InstanceData, in the same order.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec4 normal0;
layout(location = 7) in vec4 normal1;
layout(location = 8) in vec4 normal2;
layout(location = 9) in vec4 color;
layout(location = 10) in vec4 emission;
layout(location = 11) in uvec4 joints;
layout(location = 12) in vec4 weights;
layout(location = 13) in vec3 morph0;
layout(location = 14) in vec3 morph1;
uniform mat4 viewProjection;
uniform samplerBuffer jointMatrices;
out vec3 vNormal;
out vec4 vColor;
out vec3 vEmission;
mat4 Joint(int index) {
  int at = index * 4;
  return mat4(texelFetch(jointMatrices, at), texelFetch(jointMatrices, at + 1), texelFetch(jointMatrices, at + 2),
              texelFetch(jointMatrices, at + 3));
}
void main() {
  vec3 p = position + morph0 * normal0.w + morph1 * normal1.w;
  vec3 n = normal;
  int first = int(emission.w + 0.5) - 1;
  if (first >= 0) {
    mat4 skin = weights.x * Joint(first + int(joints.x)) + weights.y * Joint(first + int(joints.y)) +
                weights.z * Joint(first + int(joints.z)) + weights.w * Joint(first + int(joints.w));
    p = (skin * vec4(p, 1.0)).xyz;
    n = mat3(skin) * n;
  }
  mat4 model = mat4(model0, model1, model2, model3);
  vNormal = mat3(normal0.xyz, normal1.xyz, normal2.xyz) * n;
  vColor = color;
  vEmission = emission.rgb;
  gl_Position = viewProjection * model * vec4(p, 1.0);
}
)";

// The same light as the primitives'.
const char* kFragmentShader = R"(
in vec3 vNormal;
in vec4 vColor;
in vec3 vEmission;
out vec4 fragColor;
void main() { fragColor = Shade(vNormal, vColor, vEmission); }
)";

constexpr GLuint kJointsAttribute = 11;
constexpr GLuint kWeightsAttribute = 12;
constexpr GLuint kMorph0Attribute = 13;
constexpr GLuint kMorph1Attribute = 14;
constexpr GLint kJointTextureUnit = 1;

}  // namespace

std::unique_ptr<ModelPass> ModelPass::Create(std::string& error) {
  std::unique_ptr<ModelPass> pass(new ModelPass());
  // The fragment source above calls Shade without defining it, so it has to pass through
  // FragmentShader before it can be compiled.
  pass->shader_ =
      GlShader::Build("model", kVertexShader, MeshPass::Light::FragmentShader(kFragmentShader).c_str(), error);
  if (!pass->shader_) return nullptr;
  pass->instances_ = std::make_unique<InstanceStream>(InstanceStream::LayoutOf<InstanceData>());
  glGenBuffers(1, &pass->jointBuffer_);
  glGenTextures(1, &pass->jointTexture_);
  // A buffer texture needs storage before it is sampled, even by unskinned draws.
  const glm::mat4 identity(1);
  glBindBuffer(GL_TEXTURE_BUFFER, pass->jointBuffer_);
  glBufferData(GL_TEXTURE_BUFFER, sizeof(identity), glm::value_ptr(identity), GL_STREAM_DRAW);
  glBindTexture(GL_TEXTURE_BUFFER, pass->jointTexture_);
  // The texture refers to the buffer rather than to its present contents, so SetJoints can refill
  // the buffer without attaching it again.
  glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, pass->jointBuffer_);
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
  return pass;
}

ModelPass::~ModelPass() {
  for (auto& [key, gpu] : models_) {
    for (auto& mesh : gpu.meshes) {
      for (GpuPrimitive& p : mesh) {
        glDeleteBuffers(1, &p.indices);
        glDeleteBuffers(1, &p.vertices);
        glDeleteVertexArrays(1, &p.vao);
      }
    }
  }
  if (jointTexture_) glDeleteTextures(1, &jointTexture_);
  if (jointBuffer_) glDeleteBuffers(1, &jointBuffer_);
}

// The map is keyed by address, and the stored shared_ptr keeps that address from being reused by
// another model. A second call for the same model returns at once, so it can be made every frame.
void ModelPass::Prepare(const std::shared_ptr<const Model>& model) {
  if (!model || models_.contains(model.get())) return;
  if (model->geometryReleased()) {
    // Seam: a second renderer on one engine (none does so today) would need the
    // model read again; it is not built.
    Log::Error("the model " + model->file() + " was uploaded by another renderer and kept no vertices; not drawn");
  }
  // The entry is made after the error too, so a later Prepare returns early and the message is not
  // repeated each frame.
  GpuModel& gpu = models_[model.get()];
  gpu.model = model;
  const auto stride = static_cast<GLsizei>(sizeof(Model::Vertex));
  const auto at = [](size_t offset) { return reinterpret_cast<void*>(offset); };
  for (const Model::Mesh& mesh : model->meshes()) {
    auto& primitives = gpu.meshes.emplace_back();
    for (const Model::Primitive& source : mesh.primitives) {
      GpuPrimitive& p = primitives.emplace_back();
      p.indexCount = static_cast<GLsizei>(source.indices.size());
      glGenVertexArrays(1, &p.vao);
      glGenBuffers(1, &p.vertices);
      glGenBuffers(1, &p.indices);
      glBindVertexArray(p.vao);
      glBindBuffer(GL_ARRAY_BUFFER, p.vertices);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.vertices.size() * sizeof(Model::Vertex)),
                   source.vertices.data(), GL_STATIC_DRAW);
      glEnableVertexAttribArray(GlMesh::kPositionAttribute);
      glVertexAttribPointer(GlMesh::kPositionAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Model::Vertex, position)));
      glEnableVertexAttribArray(GlMesh::kNormalAttribute);
      glVertexAttribPointer(GlMesh::kNormalAttribute, 3, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Model::Vertex, normal)));
      glEnableVertexAttribArray(kJointsAttribute);
      glVertexAttribIPointer(kJointsAttribute, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(Model::Vertex, joints)));
      glEnableVertexAttribArray(kWeightsAttribute);
      glVertexAttribPointer(kWeightsAttribute, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Model::Vertex, weights)));
      glEnableVertexAttribArray(kMorph0Attribute);
      glVertexAttribPointer(kMorph0Attribute, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Model::Vertex, morph)));
      glEnableVertexAttribArray(kMorph1Attribute);
      glVertexAttribPointer(kMorph1Attribute, 3, GL_FLOAT, GL_FALSE, stride,
                            at(offsetof(Model::Vertex, morph) + sizeof(glm::vec3)));
      // The index buffer binding is stored in the vertex array, so it must happen while p.vao is
      // bound; Draw then binds only the array.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, p.indices);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(source.indices.size() * sizeof(std::uint32_t)),
                   source.indices.data(), GL_STATIC_DRAW);
      glBindVertexArray(0);
    }
  }
  // The graphics card holds the geometry now.
  model->ReleaseGeometry();
}

void ModelPass::SetJoints(const std::vector<glm::mat4>& joints) {
  if (joints.empty()) return;
  glBindBuffer(GL_TEXTURE_BUFFER, jointBuffer_);
  glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(joints.size() * sizeof(glm::mat4)), joints.data(),
               GL_STREAM_DRAW);
  glBindBuffer(GL_TEXTURE_BUFFER, 0);
}

void ModelPass::Draw(const std::vector<ModelInstance>& instances, const glm::mat4& viewProjection,
                     const MeshPass::Light& light) {
  if (instances.empty()) return;
  staging_.resize(instances.size());
  for (size_t i = 0; i < instances.size(); ++i) {
    const ModelInstance& instance = instances[i];
    InstanceData& data = staging_[i];
    std::memcpy(data.model, glm::value_ptr(instance.world), sizeof(data.model));
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling:
    // with a scale of (2, 1, 1) a normal's x is halved, not doubled.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(instance.world));
    const float morph[3] = {instance.morph.x, instance.morph.y, 0};
    for (int c = 0; c < 3; ++c) {
      for (int r = 0; r < 3; ++r) data.normal[c * 4 + r] = normal[c][r];
      // The spare fourth float of the first two columns carries the morph weights; the third
      // column's is filled with 0.
      data.normal[c * 4 + 3] = morph[c];
    }
    const Color& k = instance.color;
    const Color& e = instance.emission;
    const float color[4] = {k.r, k.g, k.b, k.a};
    // Shifted by one so that 0 can mean unskinned: -1 becomes 0, and 7 becomes 8, which the shader
    // rounds and lowers to 7 again.
    const float emission[4] = {e.r, e.g, e.b, static_cast<float>(instance.firstJoint + 1)};
    std::memcpy(data.color, color, sizeof(color));
    std::memcpy(data.emission, emission, sizeof(emission));
  }
  instances_->Upload(staging_.data(), staging_.size());

  shader_->Use();
  glUniformMatrix4fv(shader_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  light.SetUniforms(*shader_);
  glUniform1i(shader_->Uniform("jointMatrices"), kJointTextureUnit);
  glActiveTexture(GL_TEXTURE0 + kJointTextureUnit);
  glBindTexture(GL_TEXTURE_BUFFER, jointTexture_);

  for (size_t first = 0; first < instances.size();) {
    // A run ends at the first instance with another primitive: A, A, B, A gives three calls,
    // because the last A is not moved to join the others.
    size_t end = first + 1;
    while (end < instances.size() && instances[end].SameDraw(instances[first])) ++end;
    const ModelInstance& head = instances[first];
    const auto found = models_.find(head.model);
    // A model that was not prepared, or an index out of range, skips its run without an error;
    // first still moves on below.
    if (found != models_.end() && head.mesh >= 0 && head.mesh < static_cast<int>(found->second.meshes.size())) {
      const auto& primitives = found->second.meshes[static_cast<size_t>(head.mesh)];
      if (head.primitive >= 0 && head.primitive < static_cast<int>(primitives.size())) {
        const GpuPrimitive& p = primitives[static_cast<size_t>(head.primitive)];
        glBindVertexArray(p.vao);
        instances_->Bind(first);
        glDrawElementsInstanced(GL_TRIANGLES, p.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(end - first));
        ++drawCalls_;
      }
    }
    first = end;
  }
  glBindVertexArray(0);
  // Unbound while the joint unit is still the active one; going back to unit 0 first would leave
  // the joint texture bound.
  glBindTexture(GL_TEXTURE_BUFFER, 0);
  glActiveTexture(GL_TEXTURE0);
}

}  // namespace engine

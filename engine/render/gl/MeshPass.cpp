/*
 * Draws lists of mesh instances with one shader whose look uniform picks lit surfaces, shadow
 * blobs or particles. Draw packs the instances into a staging array, uploads them once, then walks
 * the list and issues one instanced call for each run of neighbours with the same mesh. Meshes
 * come from a cache that fills on demand and isn't trimmed here. Colours leave the shader
 * premultiplied by alpha, so blending has to be set up for that by the caller; Draw itself touches
 * no blend or depth state.
 */
#include "engine/render/gl/MeshPass.h"

#include <cstddef>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/gl/GlShader.h"
#include "engine/render/gl/InstanceStream.h"
#include "engine/render/gl/ShapeMeshBuilder.h"

namespace engine {
namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in vec4 model0;
layout(location = 3) in vec4 model1;
layout(location = 4) in vec4 model2;
layout(location = 5) in vec4 model3;
layout(location = 6) in vec3 normal0;
layout(location = 7) in vec3 normal1;
layout(location = 8) in vec3 normal2;
layout(location = 9) in vec4 color;
layout(location = 10) in vec4 emission;
uniform mat4 viewProjection;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out vec3 vEmission;
void main() {
  mat4 model = mat4(model0, model1, model2, model3);
  vNormal = mat3(normal0, normal1, normal2) * normal;
  vLocal = position;
  vColor = color;
  vEmission = emission.rgb;
  gl_Position = viewProjection * model * vec4(position, 1.0);
}
)";

// The looks that fade out draw unlit; the rest take the shared light.
const char* kFragmentShader = R"(
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in vec3 vEmission;
uniform int look;
out vec4 fragColor;
void main() {
  if (look == 1) {
    float a = vColor.a * (1.0 - smoothstep(0.05, 0.5, length(vLocal.xz)));
    fragColor = vec4(vColor.rgb * a, a);
    return;
  }
  if (look == 2) {
    float a = vColor.a * (1.0 - smoothstep(0.3, 0.5, length(vLocal.xy)));
    fragColor = vec4(vColor.rgb * a, a);
    return;
  }
  fragColor = Shade(vNormal, vColor, vEmission);
}
)";

}  // namespace

// Sky and ground ambient by the normal's height, one directional light and the emission;
// premultiplied by alpha.
const char* const MeshPass::Light::kShading = R"(
uniform vec3 towardsLight;
uniform vec3 lightColor;
uniform vec3 skyAmbient;
uniform vec3 groundAmbient;
vec4 Shade(vec3 normal, vec4 color, vec3 emission) {
  vec3 n = normalize(normal);
  vec3 ambient = mix(groundAmbient, skyAmbient, n.y * 0.5 + 0.5);
  vec3 lit = color.rgb * (ambient + lightColor * max(dot(n, towardsLight), 0.0)) + emission;
  return vec4(lit * color.a, color.a);
}
)";

// GLSL wants #version ahead of any other code, so the body must not bring its own; it can call
// Shade because the shading text comes before it.
std::string MeshPass::Light::FragmentShader(const char* body) {
  std::string source = "#version 330 core\n";  // appended: GCC 12 misreads `string + char*` at -O2
  source += kShading;
  source += body;
  return source;
}

std::unique_ptr<MeshPass> MeshPass::Create(std::string& error) {
  std::unique_ptr<MeshPass> pass(new MeshPass());
  pass->shader_ = GlShader::Build("mesh", kVertexShader, Light::FragmentShader(kFragmentShader).c_str(), error);
  if (!pass->shader_) return nullptr;
  // InstanceData's normal is 9 floats, so LayoutOf works out columns 3 floats wide, matching the
  // vec3 inputs of the vertex shader.
  pass->instances_ = std::make_unique<InstanceStream>(InstanceStream::LayoutOf<InstanceData>());
  return pass;
}

MeshPass::~MeshPass() = default;

// The shader's program must be in use already, as glUniform calls act on the current one. The
// direction is normalised here because Shade takes its dot product with a unit normal;
// towardsLight may have any length but zero.
void MeshPass::Light::SetUniforms(GlShader& shader) const {
  const glm::vec3 towards = glm::normalize(towardsLight);
  glUniform3fv(shader.Uniform("towardsLight"), 1, glm::value_ptr(towards));
  glUniform3fv(shader.Uniform("lightColor"), 1, glm::value_ptr(color));
  glUniform3fv(shader.Uniform("skyAmbient"), 1, glm::value_ptr(skyAmbient));
  glUniform3fv(shader.Uniform("groundAmbient"), 1, glm::value_ptr(groundAmbient));
}

// The map holds pointers, so a returned mesh stays in place when later insertions rehash the
// table.
const GlMesh& MeshPass::MeshFor(const MeshKey& key) {
  auto it = meshes_.find(key);
  if (it == meshes_.end()) it = meshes_.emplace(key, GlMesh::Upload(ShapeMeshBuilder::Build(key))).first;
  return *it->second;
}

void MeshPass::Draw(const std::vector<MeshInstance>& instances, const glm::mat4& viewProjection, MeshLook look,
                    const Light& light) {
  if (instances.empty()) return;
  // The staging array keeps its capacity between calls, so a steady scene settles into no new
  // allocations here.
  staging_.resize(instances.size());
  for (size_t i = 0; i < instances.size(); ++i) {
    const MeshInstance& instance = instances[i];
    InstanceData& data = staging_[i];
    std::memcpy(data.model, glm::value_ptr(instance.model), sizeof(data.model));
    // Normals need the inverse transpose to stay perpendicular under uneven scaling: a box
    // stretched by 2 along x has its normals' x scaled by 0.5. Shade restores the length
    // afterwards.
    const glm::mat3 normal = glm::inverseTranspose(glm::mat3(instance.model));
    std::memcpy(data.normal, glm::value_ptr(normal), sizeof(data.normal));
    const Color& c = instance.color;
    const Color& e = instance.emission;
    const float color[4] = {c.r, c.g, c.b, c.a};
    const float emission[4] = {e.r, e.g, e.b, e.a};
    std::memcpy(data.color, color, sizeof(color));
    std::memcpy(data.emission, emission, sizeof(emission));
  }
  instances_->Upload(staging_.data(), staging_.size());

  // The program has to be current before the uniforms below are set, including those of the light.
  shader_->Use();
  glUniformMatrix4fv(shader_->Uniform("viewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  // The shader compares this with 1 and 2, the values of ShadowBlob and Particle; any other value
  // is shaded as lit.
  glUniform1i(shader_->Uniform("look"), static_cast<int>(look));
  light.SetUniforms(*shader_);

  // Meshes in the order A, A, B, A make three calls, starting at instances 0, 2 and 3. Equal
  // meshes that aren't neighbours stay apart, which keeps the caller's back-to-front order intact.
  for (size_t first = 0; first < instances.size();) {
    size_t end = first + 1;
    while (end < instances.size() && instances[end].mesh == instances[first].mesh) ++end;
    const GlMesh& mesh = MeshFor(instances[first].mesh);
    glBindVertexArray(mesh.vertexArray());
    // This follows glBindVertexArray because the attribute pointers are stored in the bound vertex
    // array; they are set again for each run since its first instance differs.
    instances_->Bind(first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount(), GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(end - first));
    // The count adds up over several Draw calls until ResetCounters.
    ++drawCalls_;
    first = end;
  }
  // Unbinding keeps later attribute calls from altering the last mesh's vertex array.
  glBindVertexArray(0);
}

}  // namespace engine

#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/Color.h"
#include "engine/render/Bounds.h"

namespace engine {

// A model read from a binary glTF file: its meshes with their base colours, its node
// tree, the skins that bend meshes by joints, the animation clips that move the nodes
// and the morph targets that reshape a mesh (a drink station's fill). Only what the
// game's flat-shaded look needs is kept: positions, normals, up to four joints a
// vertex, and morphed positions. Lengths are metres, +y is up, the front faces +z.
class Model {
 public:
  // More morph targets than this on one mesh are not drawn.
  static constexpr int kMaxMorphTargets = 2;

  struct Vertex {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    std::array<std::uint16_t, 4> joints{0, 0, 0, 0};
    glm::vec4 weights{0};
    std::array<glm::vec3, kMaxMorphTargets> morph{glm::vec3(0), glm::vec3(0)};
  };
  // One draw: triangles of one material.
  struct Primitive {
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;
    int material = -1;  // -1: plain white
  };
  struct Mesh {
    std::string name;
    std::vector<Primitive> primitives;
    std::vector<std::string> morphNames;  // by target index
  };
  struct Material {
    std::string name;
    Color baseColor{1, 1, 1, 1};
    Color emission{0, 0, 0, 1};
  };
  struct Node {
    std::string name;
    int parent = -1;
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
    int mesh = -1;
    int skin = -1;
  };
  struct Skin {
    std::vector<int> joints;  // node indices
    std::vector<glm::mat4> inverseBind;
  };
  struct Channel {
    enum class Path { Translation, Rotation, Scale };
    int node = 0;
    Path path = Path::Translation;
    bool step = false;  // held keys instead of linear ones
    std::vector<float> times;
    std::vector<glm::vec4> values;  // xyz, or a quaternion's xyzw
  };
  struct Clip {
    std::string name;
    float duration = 0;
    std::vector<Channel> channels;
  };
  // A node's local transform in a pose.
  struct NodePose {
    glm::vec3 translation{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1};
  };

  // Reads a binary glTF file's bytes. Null with `error` (naming `file`) when the bytes
  // are not a usable model.
  static std::shared_ptr<const Model> FromGlb(std::span<const std::uint8_t> bytes, const std::string& file,
                                              std::string& error);

  const std::string& file() const { return file_; }
  const std::vector<Mesh>& meshes() const { return meshes_; }
  const std::vector<Material>& materials() const { return materials_; }
  const std::vector<Node>& nodes() const { return nodes_; }
  const std::vector<Skin>& skins() const { return skins_; }
  const std::vector<Clip>& clips() const { return clips_; }
  bool skinned() const { return !skins_.empty(); }

  int FindClip(std::string_view name) const;
  int FindNode(std::string_view name) const;
  // The index of the morph target of that name (on the first mesh that has one), -1
  // when there is none.
  int FindMorph(std::string_view name) const;
  int morphCount() const { return morphCount_; }

  // The nodes at rest, and the pose of a clip at a time (seconds, clamped to the clip).
  std::vector<NodePose> RestPose() const;
  void Sample(int clip, float time, std::vector<NodePose>& pose) const;
  // Each node's matrix in the model's space.
  void NodeMatrices(const std::vector<NodePose>& pose, std::vector<glm::mat4>& out) const;
  // A skin's joint matrices (model space) for node matrices of a pose.
  void JointMatrices(int skin, const std::vector<glm::mat4>& nodeMatrices, std::vector<glm::mat4>& out) const;
  // Lets every primitive's vertices and indices go once a renderer holds them on the
  // graphics card: nothing else reads them after loading (the boxes are worked out
  // when the file is read). The primitives keep their materials.
  void ReleaseGeometry() const;
  bool geometryReleased() const { return geometryReleased_; }

  // The rest nodes' matrices, worked out once.
  const std::vector<glm::mat4>& restMatrices() const { return restMatrices_; }

  // The box around the model at rest in its own space; `morphWeights` (0..1 by target
  // index, for every mesh) move it as far as the targets move their vertices.
  Bounds LocalBounds(std::span<const float> morphWeights = {}) const;

 private:
  std::string file_;
  mutable std::vector<Mesh> meshes_;  // mutable: their geometry goes once it is uploaded
  mutable bool geometryReleased_ = false;
  std::vector<Material> materials_;
  std::vector<Node> nodes_;
  std::vector<int> order_;  // parents before children
  std::vector<Skin> skins_;
  std::vector<Clip> clips_;
  std::vector<glm::mat4> restMatrices_;
  Bounds rest_;
  // The box with each morph target fully on alone.
  std::array<Bounds, kMaxMorphTargets> morphed_{};
  int morphCount_ = 0;
};

}  // namespace engine

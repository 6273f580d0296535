/*
 * Builds a small skinned and morphing scene in memory and returns it as binary glTF bytes. Builder
 * appends vertex, index, skin and key numbers to one shared buffer and hands back indices, which
 * the model function wires into meshes, nodes, a skin and clips. glTF refers to things by their
 * position in a list, so the order of the calls decides the numbers used later: red is material 0,
 * the arm is mesh 0 and the cup mesh 1. Nothing is serialized until the end, so nodes can be
 * linked after they are added.
 */
#include "support/TestModelFile.h"

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include <tiny_gltf.h>

namespace testsupport {
namespace {

class Builder {
 public:
  tinygltf::Model model;

  // Buffer 0 has to exist before the first Accessor call, which writes into it without checking.
  Builder() { model.buffers.emplace_back(); }

  // Appends the numbers as one buffer view and an accessor over it.
  template <class T>
  int Accessor(const std::vector<T>& values, int componentType, int type, size_t count) {
    // Zero bytes bring each view to a multiple of 4, which suits floats as well as 16-bit indices:
    // after a view ending at byte 6, the next starts at 8.
    auto& data = model.buffers[0].data;
    while (data.size() % 4) data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Read after the padding and before the insert, so that it points at the first byte of these
    // values.
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    data.insert(data.end(), bytes, bytes + view.byteLength);
    model.bufferViews.push_back(view);
    tinygltf::Accessor accessor;
    accessor.bufferView = static_cast<int>(model.bufferViews.size()) - 1;
    accessor.componentType = componentType;
    accessor.type = type;
    // Counts elements, not numbers: the arm's 24 joint bytes, taken as VEC4, make 6.
    accessor.count = count;
    model.accessors.push_back(accessor);
    return static_cast<int>(model.accessors.size()) - 1;
  }
  int Vec3s(const std::vector<float>& v) {
    return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, v.size() / 3);
  }
  int Floats(const std::vector<float>& v) {
    return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, v.size());
  }
  // Four floats to a key, in glTF's order x, y, z, w.
  int Quats(const std::vector<float>& v) {
    return Accessor(v, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, v.size() / 4);
  }
  int Indices(const std::vector<std::uint16_t>& v) {
    return Accessor(v, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, v.size());
  }
  // Returns an index rather than a reference, because a later push_back may move the nodes. An
  // empty translation leaves the node at its parent's origin.
  int Node(const std::string& name, std::vector<double> translation = {}) {
    tinygltf::Node node;
    node.name = name;
    node.translation = std::move(translation);
    model.nodes.push_back(node);
    return static_cast<int>(model.nodes.size()) - 1;
  }
  void Material(const std::string& name, std::vector<double> color) {
    tinygltf::Material m;
    m.name = name;
    m.pbrMetallicRoughness.baseColorFactor = std::move(color);
    model.materials.push_back(m);
  }
  // Makes a clip that turns a single node. Times are in seconds and rise, and rotations holds one
  // quaternion for each of them; nothing here checks that the two lengths agree.
  void Clip(const std::string& name, int node, const std::vector<float>& times, const std::vector<float>& rotations) {
    tinygltf::Animation clip;
    clip.name = name;
    tinygltf::AnimationSampler sampler;
    sampler.input = Floats(times);
    sampler.output = Quats(rotations);
    sampler.interpolation = "LINEAR";
    clip.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    // An index into this clip's own samplers, of which there is just one.
    channel.sampler = 0;
    channel.target_node = node;
    channel.target_path = "rotation";
    clip.channels.push_back(channel);
    model.animations.push_back(clip);
  }
};

}  // namespace

std::vector<std::uint8_t> TestModelGlb(const TestModelOptions& options) {
  Builder b;
  b.model.asset.version = "2.0";
  b.Material("red", {1, 0, 0, 1});
  b.Material("green", {0, 1, 0, 1});

  // The arm: two quads, x 0..1 and 1..2, the middle row bound half to each joint.
  const std::vector<float> armPositions = {0, 0, -0.25f, 0, 0, 0.25f,  1, 0, -0.25f,
                                           1, 0, 0.25f,  2, 0, -0.25f, 2, 0, 0.25f};
  std::vector<float> armNormals;
  for (int i = 0; i < 6; ++i) armNormals.insert(armNormals.end(), {0, 1, 0});
  // The skin has joints 0 and 1 only, so 7 lies past its end. It goes to vertex 4 with weight 1,
  // so the bad joint carries that vertex's whole weight.
  const std::uint8_t last = options.jointPastSkin ? 7 : 1;
  // Four slots per vertex, holding positions in skin.joints and not node indices: 0 is root, 1 is
  // hand. Unused slots are 0 and get weight 0 below.
  const std::vector<std::uint8_t> joints = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, last, 0, 0, 0, 1, 0, 0, 0};
  // The four weights of each vertex add up to 1; vertices 2 and 3 split theirs evenly between the
  // joints.
  const std::vector<float> weights = {1,    0,    0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0,
                                      0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 1,    0,    0, 0};
  tinygltf::Primitive arm;
  arm.attributes["POSITION"] = b.Vec3s(armPositions);
  arm.attributes["NORMAL"] = b.Vec3s(armNormals);
  arm.attributes["JOINTS_0"] = b.Accessor(joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE, TINYGLTF_TYPE_VEC4, 6);
  arm.attributes["WEIGHTS_0"] = b.Accessor(weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 6);
  // Both quads share vertices 2 and 3, so the strip bends there without tearing. The triangles
  // wind counter-clockwise seen from +y, in agreement with the normals.
  arm.indices = b.Indices({0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5});
  arm.material = 0;
  arm.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh armMesh;
  armMesh.name = "Arm";
  armMesh.primitives.push_back(arm);
  b.model.meshes.push_back(armMesh);

  // The cup: a square at y = 0.5 that the fill lifts to y = 1.
  const std::vector<float> cupPositions = {-0.25f, 0.5f, -0.25f, -0.25f, 0.5f, 0.25f,
                                           0.25f,  0.5f, -0.25f, 0.25f,  0.5f, 0.25f};
  tinygltf::Primitive cup;
  cup.attributes["POSITION"] = b.Vec3s(cupPositions);
  cup.attributes["NORMAL"] = b.Vec3s({0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1, 0});
  // Morph targets store offsets from the base positions: at weight 1 the y of 0.5 becomes 0.5 +
  // 0.5 = 1.
  cup.targets.push_back({{"POSITION", b.Vec3s({0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0, 0, 0.5f, 0})}});
  cup.indices = b.Indices({0, 1, 2, 2, 1, 3});
  cup.material = 1;
  cup.mode = TINYGLTF_MODE_TRIANGLES;
  tinygltf::Mesh cupMesh;
  cupMesh.name = "Cup";
  cupMesh.primitives.push_back(cup);
  // One weight per target; 0 leaves the cup unlifted at rest.
  cupMesh.weights = {0};
  // glTF has no field of its own for morph target names; by convention they stand in the mesh's
  // extras as targetNames, in the order of the targets.
  tinygltf::Value::Array names{tinygltf::Value(std::string("fill"))};
  tinygltf::Value::Object extras;
  extras["targetNames"] = tinygltf::Value(names);
  cupMesh.extras = tinygltf::Value(extras);
  b.model.meshes.push_back(cupMesh);

  const int figure = b.Node("Figure");
  const int root = b.Node("root");
  const int hand = b.Node("hand", {1, 0, 0});
  const int socket = b.Node("hand_socket", {0.5, 0, 0});
  const int armNode = b.Node("Arm");
  const int cupNode = b.Node("Cup", {-1, 0, 0});
  b.model.nodes[static_cast<size_t>(armNode)].mesh = 0;
  b.model.nodes[static_cast<size_t>(armNode)].skin = 0;
  b.model.nodes[static_cast<size_t>(cupNode)].mesh = 1;
  // The meshes hang beside the joints, not below them, so the hand moves the arm through the skin
  // alone.
  b.model.nodes[static_cast<size_t>(figure)].children = {root, armNode, cupNode};
  b.model.nodes[static_cast<size_t>(root)].children = {hand};
  b.model.nodes[static_cast<size_t>(hand)].children = {socket};
  // Closes the ring root, hand, hand_socket, root, so a walk down the children never ends unless
  // it notices the repeat.
  if (options.loopedParents) b.model.nodes[static_cast<size_t>(socket)].children = {root};

  tinygltf::Skin skin;
  // This order gives the joint numbers used in JOINTS_0, and the order of the matrices below.
  skin.joints = {root, hand};
  // Bound at rest: the root at the origin, the hand at x = 1.
  std::vector<float> inverseBind(32, 0.0f);
  // Two column-major 4 x 4 matrices in a row; steps of 5 hit the diagonal at 0, 5, 10 and 15, and
  // the second matrix starts at 16.
  for (int m = 0; m < 2; ++m) {
    for (int d = 0; d < 4; ++d) inverseBind[static_cast<size_t>(16 * m + 5 * d)] = 1;
  }
  // Element 12 is the x translation. It undoes the hand's rest place at x = 1, so a vertex at x =
  // 2 lies at 1 in the hand's space.
  inverseBind[16 + 12] = -1;
  skin.inverseBindMatrices = b.Accessor(inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
  b.model.skins.push_back(skin);

  // Sine and cosine of 45 degrees, the half angle a quaternion needs for a 90 degree turn. At the
  // end of "wave" the arm's tip, 1 beyond the hand, has swung from x = 2 to x = 1, z = -1.
  const float s = std::sqrt(0.5f);
  b.Clip("idle", hand, {0, 1}, {0, 0, 0, 1, 0, 0, 0, 1});
  b.Clip("wave", hand, {0, 1}, {0, 0, 0, 1, 0, s, 0, s});
  b.Clip("run", hand, {0, 0.5f}, {0, 0, 0, 1, 0, -s, 0, s});

  tinygltf::Scene scene;
  scene.nodes = {figure};
  b.model.scenes.push_back(scene);
  b.model.defaultScene = 0;

  tinygltf::TinyGLTF writer;
  std::ostringstream out;
  // The last two arguments turn pretty printing off and the binary form on.
  writer.WriteGltfSceneToStream(&b.model, out, false, true);
  const std::string text = out.str();
  return {text.begin(), text.end()};
}

}  // namespace testsupport

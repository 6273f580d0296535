/*
 * Turns the bytes of a binary glTF file into a Model and poses it afterwards. FromGlb reads
 * materials, meshes, nodes, skins and clips in that order, as later parts are checked against
 * earlier ones, and finishes with the boxes. Everything is mirrored across x while loading, so the
 * posing code works in the engine's axes alone. To pose a model, start from RestPose, let Sample
 * overwrite what a clip moves, then pass the pose to NodeMatrices and its result to JointMatrices.
 */
#include "engine/render/Model.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include <tiny_gltf.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace engine {
namespace {

// Models carry no pictures: any image the file names is skipped, not decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  // True tells the loader the image is dealt with, so parsing goes on.
  return true;
}

// Reads an accessor's elements as floats (normalised integers scaled to 0..1), `width`
// numbers each. False when the accessor is out of its buffer or of another kind.
bool ReadFloats(const tinygltf::Model& gltf, int index, int width, std::vector<float>& out, std::string& problem) {
  if (index < 0 || index >= static_cast<int>(gltf.accessors.size())) {
    problem = "no accessor " + std::to_string(index);
    return false;
  }
  const tinygltf::Accessor& accessor = gltf.accessors[static_cast<size_t>(index)];
  const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(accessor.type));
  if (components != width) {
    problem = "accessor " + std::to_string(index) + " has " + std::to_string(components) + " numbers an element, not " +
              std::to_string(width);
    return false;
  }
  // Sized and zeroed first, because glTF defines an accessor without a buffer view as zeros.
  out.assign(accessor.count * static_cast<size_t>(width), 0.0f);
  if (accessor.bufferView < 0) return true;  // all zeros
  if (accessor.sparse.isSparse) {
    problem = "accessor " + std::to_string(index) + " is sparse";
    return false;
  }
  if (accessor.bufferView >= static_cast<int>(gltf.bufferViews.size())) {
    problem = "accessor " + std::to_string(index) + " names a missing buffer view";
    return false;
  }
  const tinygltf::BufferView& view = gltf.bufferViews[static_cast<size_t>(accessor.bufferView)];
  if (view.buffer < 0 || view.buffer >= static_cast<int>(gltf.buffers.size())) {
    problem = "buffer view " + std::to_string(accessor.bufferView) + " names a missing buffer";
    return false;
  }
  const std::vector<unsigned char>& data = gltf.buffers[static_cast<size_t>(view.buffer)].data;
  const int componentSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(accessor.componentType));
  if (componentSize <= 0) {
    problem = "accessor " + std::to_string(index) + " has an unknown component type";
    return false;
  }
  const size_t elementSize = static_cast<size_t>(componentSize) * static_cast<size_t>(width);
  // A stride of 0 means tightly packed elements. Three floats take 12 bytes; interleaved with a
  // normal of the same size, the stride would be 24.
  const size_t stride = view.byteStride ? view.byteStride : elementSize;
  const size_t start = view.byteOffset + accessor.byteOffset;
  if (accessor.count > 0) {
    // The last element needs only its own bytes, not a whole stride: 3 elements of 12 bytes at
    // stride 24 end 2 * 24 + 12 = 60 bytes after the start.
    const size_t end = start + stride * (accessor.count - 1) + elementSize;
    if (end > data.size() || end > view.byteOffset + view.byteLength) {
      problem = "accessor " + std::to_string(index) + " reaches past its buffer";
      return false;
    }
  }
  for (size_t i = 0; i < accessor.count; ++i) {
    const unsigned char* element = data.data() + start + i * stride;
    for (int c = 0; c < width; ++c) {
      const unsigned char* at = element + static_cast<size_t>(c * componentSize);
      float value = 0;
      switch (accessor.componentType) {
        // Copied with memcpy because the address need not be aligned for a float; the other
        // multi-byte types below do the same.
        case TINYGLTF_COMPONENT_TYPE_FLOAT: std::memcpy(&value, at, 4); break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
          value = accessor.normalized ? static_cast<float>(*at) / 255.0f : static_cast<float>(*at);
          break;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
          std::uint16_t v;
          std::memcpy(&v, at, 2);
          value = accessor.normalized ? static_cast<float>(v) / 65535.0f : static_cast<float>(v);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
          std::uint32_t v;
          std::memcpy(&v, at, 4);
          value = static_cast<float>(v);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
          std::int8_t v;
          std::memcpy(&v, at, 1);
          // Signed bytes reach -128, which would give slightly less than -1, hence the lower
          // limit.
          value = accessor.normalized ? std::max(static_cast<float>(v) / 127.0f, -1.0f) : static_cast<float>(v);
          break;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
          std::int16_t v;
          std::memcpy(&v, at, 2);
          value = accessor.normalized ? std::max(static_cast<float>(v) / 32767.0f, -1.0f) : static_cast<float>(v);
          break;
        }
        default: problem = "accessor " + std::to_string(index) + " has an unknown component type"; return false;
      }
      // A NaN or infinity becomes 0, so it cannot spread into the matrices and boxes computed from
      // these numbers.
      out[i * static_cast<size_t>(width) + static_cast<size_t>(c)] = std::isfinite(value) ? value : 0.0f;
    }
  }
  return true;
}

// The loader leaves a vector the file does not give empty, so the caller passes the default for
// that property.
glm::vec3 Vec3(const std::vector<double>& v, glm::vec3 otherwise) {
  return v.size() == 3 ? glm::vec3(v[0], v[1], v[2]) : otherwise;
}

// No points give the default box: no size, at the origin.
Bounds BoundsOfPoints(const std::vector<glm::vec3>& points) {
  if (points.empty()) return {};
  glm::vec3 low = points.front(), high = points.front();
  for (const glm::vec3& p : points) {
    low = glm::min(low, p);
    high = glm::max(high, p);
  }
  return Bounds::FromMinMax(low, high);
}

// glTF's axes are right-handed and ours left-handed, both with +y up and the front
// towards +z: a model comes in mirrored across x, so that its right side stays right.
glm::vec3 MirroredPoint(glm::vec3 p) { return {-p.x, p.y, p.z}; }
// The flip is its own inverse, so a mirrored matrix takes a mirrored point to the mirror of where
// the original went. Products keep this property, which lets node and bind matrices be mirrored
// one by one and multiplied later.
glm::mat4 Mirrored(const glm::mat4& m) {
  const glm::mat4 flip = glm::scale(glm::mat4(1), glm::vec3(-1, 1, 1));
  return flip * m * flip;
}
// A turn (x, y, z, w) about an axis seen in the mirror: the same angle about the
// mirrored axis, the other way round.
glm::quat MirroredRotation(glm::vec4 xyzw) {
  const glm::quat q(xyzw.w, xyzw.x, -xyzw.y, -xyzw.z);
  const float length = glm::length(q);
  // Also brings the turn to unit length; one without a usable length becomes no turn at all.
  return length > 0 && std::isfinite(length) ? q / length : glm::quat(1, 0, 0, 0);
}

// Applied to a point from right to left: scale, then turn, then move, the order glTF prescribes
// for nodes.
glm::mat4 Compose(const Model::NodePose& pose) {
  return glm::translate(glm::mat4(1), pose.translation) * glm::mat4_cast(pose.rotation) *
         glm::scale(glm::mat4(1), pose.scale);
}

}  // namespace

// On failure returns null and sets the error to the file's name and the problem; on success the
// error is left as it was. A single bad part refuses the whole file, so a caller never gets a
// half-read model.
std::shared_ptr<const Model> Model::FromGlb(std::span<const std::uint8_t> bytes, const std::string& file,
                                            std::string& error) {
  const auto fail = [&](const std::string& problem) -> std::shared_ptr<const Model> {
    error = file + ": " + problem;
    return nullptr;
  };
  tinygltf::TinyGLTF loader;
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model gltf;
  std::string problem, warning;
  // The loader takes the length as an unsigned int, so a larger size would be cut short by the
  // cast.
  if (bytes.size() > 0xffffffffu) return fail("too large for a model");
  if (!loader.LoadBinaryFromMemory(&gltf, &problem, &warning, bytes.data(), static_cast<unsigned>(bytes.size()))) {
    while (!problem.empty() && (problem.back() == '\n' || problem.back() == ' ')) problem.pop_back();
    return fail("not a binary glTF model (" + (problem.empty() ? std::string("unreadable") : problem) + ")");
  }

  auto model = std::make_shared<Model>();
  model->file_ = file;

  for (const tinygltf::Material& m : gltf.materials) {
    Material material;
    material.name = m.name;
    const auto& base = m.pbrMetallicRoughness.baseColorFactor;
    if (base.size() == 4) {
      material.baseColor = {static_cast<float>(base[0]), static_cast<float>(base[1]), static_cast<float>(base[2]),
                            static_cast<float>(base[3])};
    }
    // In glTF alpha counts for blending only in BLEND mode: an opaque material with alpha 0.5 is
    // drawn solid, so its alpha becomes 1.
    if (m.alphaMode != "BLEND") material.baseColor.a = 1;
    const glm::vec3 glow = Vec3(m.emissiveFactor, glm::vec3(0));
    material.emission = {glow.x, glow.y, glow.z, 1};
    model->materials_.push_back(material);
  }

  // One scratch buffer for all the reads below. Each read overwrites it, so its numbers must be
  // copied out before the next one.
  std::vector<float> floats;
  for (size_t meshIndex = 0; meshIndex < gltf.meshes.size(); ++meshIndex) {
    const tinygltf::Mesh& source = gltf.meshes[meshIndex];
    const std::string where = "mesh " + std::to_string(meshIndex) + " (" + source.name + ")";
    Mesh mesh;
    mesh.name = source.name;
    if (source.extras.Has("targetNames") && source.extras.Get("targetNames").IsArray()) {
      const tinygltf::Value& names = source.extras.Get("targetNames");
      for (size_t i = 0; i < names.ArrayLen(); ++i) {
        // An entry that is not a string still takes a place as an empty name, which keeps names
        // and target numbers in step.
        mesh.morphNames.push_back(names.Get(static_cast<int>(i)).IsString()
                                      ? names.Get(static_cast<int>(i)).Get<std::string>()
                                      : std::string());
      }
    }
    for (const tinygltf::Primitive& p : source.primitives) {
      if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) continue;  // points and lines are not drawn
      Primitive primitive;
      // A material number outside the list becomes -1, meaning no material.
      primitive.material = p.material >= 0 && p.material < static_cast<int>(model->materials_.size()) ? p.material : -1;
      const auto position = p.attributes.find("POSITION");
      if (position == p.attributes.end()) return fail(where + " has a primitive without positions");
      if (!ReadFloats(gltf, position->second, 3, floats, problem)) return fail(where + ": " + problem);
      primitive.vertices.resize(floats.size() / 3);
      for (size_t i = 0; i < primitive.vertices.size(); ++i) {
        primitive.vertices[i].position = {-floats[3 * i], floats[3 * i + 1], floats[3 * i + 2]};
      }
      // The positions set the vertex count; the other attributes and the morph targets must match
      // it.
      const size_t count = primitive.vertices.size();
      // False means one of two things: the attribute is absent, with problem left empty, or it
      // could not be used, with problem filled in. Callers tell them apart by looking at problem.
      const auto attribute = [&](const char* name, int width) -> bool {
        const auto it = p.attributes.find(name);
        if (it == p.attributes.end()) return false;
        if (!ReadFloats(gltf, it->second, width, floats, problem) ||
            floats.size() != count * static_cast<size_t>(width)) {
          if (problem.empty()) problem = std::string(name) + " does not match the positions";
          return false;
        }
        return true;
      };
      // Text left from an earlier step would make an absent attribute look like a failed one.
      problem.clear();
      if (attribute("NORMAL", 3)) {
        for (size_t i = 0; i < count; ++i)
          primitive.vertices[i].normal = {-floats[3 * i], floats[3 * i + 1], floats[3 * i + 2]};
      } else if (!problem.empty()) {
        return fail(where + ": " + problem);
      }
      if (attribute("JOINTS_0", 4)) {
        for (size_t i = 0; i < count; ++i) {
          for (size_t c = 0; c < 4; ++c) {
            // Joint numbers come through floats like everything else and are held to the 16 bits
            // they are stored in.
            primitive.vertices[i].joints[c] = static_cast<std::uint16_t>(std::clamp(floats[4 * i + c], 0.0f, 65535.0f));
          }
        }
        if (!attribute("WEIGHTS_0", 4)) return fail(where + " has joints without weights");
        for (size_t i = 0; i < count; ++i) {
          glm::vec4 w(floats[4 * i], floats[4 * i + 1], floats[4 * i + 2], floats[4 * i + 3]);
          const float sum = w.x + w.y + w.z + w.w;
          // Weights are scaled to add up to 1: (2, 1, 1, 0) becomes (0.5, 0.25, 0.25, 0). A vertex
          // with no weight follows its first joint fully.
          primitive.vertices[i].weights = sum > 0 ? w / sum : glm::vec4(1, 0, 0, 0);
        }
      } else if (!problem.empty()) {
        return fail(where + ": " + problem);
      }
      // Targets past the limit are ignored. One without positions is skipped but keeps its number,
      // so the later targets stay in their own slots.
      for (size_t t = 0; t < p.targets.size() && t < static_cast<size_t>(kMaxMorphTargets); ++t) {
        const auto it = p.targets[t].find("POSITION");
        if (it == p.targets[t].end()) continue;
        if (!ReadFloats(gltf, it->second, 3, floats, problem) || floats.size() != count * 3) {
          return fail(where + ": morph target " + std::to_string(t) + " does not match the positions");
        }
        for (size_t i = 0; i < count; ++i)
          primitive.vertices[i].morph[t] = {-floats[3 * i], floats[3 * i + 1], floats[3 * i + 2]};
        // The highest slot used by any mesh, plus one: targets 0 and 2 alone give 3.
        model->morphCount_ = std::max(model->morphCount_, static_cast<int>(t) + 1);
      }
      if (p.indices >= 0) {
        if (!ReadFloats(gltf, p.indices, 1, floats, problem)) return fail(where + ": " + problem);
        primitive.indices.reserve(floats.size());
        for (float f : floats) {
          const auto index = static_cast<std::uint32_t>(f);
          // Checked here because the box loop at the end looks vertices up by these indices
          // without a test of its own.
          if (index >= count) return fail(where + " has an index past its vertices");
          primitive.indices.push_back(index);
        }
      } else {
        // Without indices the vertices are taken in order, three to a triangle.
        for (std::uint32_t i = 0; i < count; ++i) primitive.indices.push_back(i);
      }
      // Drops an unfinished last triangle, 8 indices becoming 6, so the swap below can reach i +
      // 2.
      primitive.indices.resize(primitive.indices.size() / 3 * 3);
      // The mirror turns the triangles' winding round; turn it back.
      for (size_t i = 0; i < primitive.indices.size(); i += 3)
        std::swap(primitive.indices[i + 1], primitive.indices[i + 2]);
      mesh.primitives.push_back(std::move(primitive));
    }
    model->meshes_.push_back(std::move(mesh));
  }

  const int nodeCount = static_cast<int>(gltf.nodes.size());
  // Sized before the loop, because a node may name children that come later in the list and their
  // parent is set at once.
  model->nodes_.resize(gltf.nodes.size());
  for (int i = 0; i < nodeCount; ++i) {
    const tinygltf::Node& source = gltf.nodes[static_cast<size_t>(i)];
    Node& node = model->nodes_[static_cast<size_t>(i)];
    node.name = source.name;
    node.mesh = source.mesh >= 0 && source.mesh < static_cast<int>(gltf.meshes.size()) ? source.mesh : -1;
    node.skin = source.skin >= 0 && source.skin < static_cast<int>(gltf.skins.size()) ? source.skin : -1;
    if (source.matrix.size() == 16) {
      glm::mat4 m;
      // glTF and glm both store matrices column by column, so the numbers carry over in the same
      // order.
      for (int k = 0; k < 16; ++k) glm::value_ptr(m)[k] = static_cast<float>(source.matrix[static_cast<size_t>(k)]);
      m = Mirrored(m);
      node.translation = glm::vec3(m[3]);
      // Clips replace translation, rotation and scale separately, so a matrix is split into the
      // three. The length of a column is the scale along that axis: (0, 2, 0) gives 2.
      node.scale = {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
      const glm::mat3 r(glm::vec3(m[0]) / node.scale.x, glm::vec3(m[1]) / node.scale.y, glm::vec3(m[2]) / node.scale.z);
      node.rotation = glm::quat_cast(r);
    } else {
      node.translation = MirroredPoint(Vec3(source.translation, glm::vec3(0)));
      // Scale needs no mirroring, as flipping x before and after it cancels out.
      node.scale = Vec3(source.scale, glm::vec3(1));
      if (source.rotation.size() == 4) {
        node.rotation =
            MirroredRotation(glm::vec4(source.rotation[0], source.rotation[1], source.rotation[2], source.rotation[3]));
      }
    }
    for (int child : source.children) {
      if (child < 0 || child >= nodeCount || child == i) return fail("node " + std::to_string(i) + " has a bad child");
      // Also catches a child listed twice by the same node. With at most one parent each, the
      // nodes can only form trees or closed loops.
      if (model->nodes_[static_cast<size_t>(child)].parent >= 0) {
        return fail("node " + std::to_string(child) + " has two parents");
      }
      model->nodes_[static_cast<size_t>(child)].parent = i;
    }
  }
  // Parents before children; a loop of parents leaves nodes out and is refused.
  std::vector<std::vector<int>> children(gltf.nodes.size());
  for (int i = 0; i < nodeCount; ++i) {
    const int parent = model->nodes_[static_cast<size_t>(i)].parent;
    if (parent >= 0) children[static_cast<size_t>(parent)].push_back(i);
  }
  for (int i = 0; i < nodeCount; ++i) {
    // Only roots start a walk. A child is pushed when its parent has been taken off the stack and
    // put in the order, so it always follows it.
    if (model->nodes_[static_cast<size_t>(i)].parent >= 0) continue;
    std::vector<int> stack{i};
    while (!stack.empty()) {
      const int n = stack.back();
      stack.pop_back();
      model->order_.push_back(n);
      for (int c : children[static_cast<size_t>(n)]) stack.push_back(c);
    }
  }
  // Two nodes that are each other's parent have no root above them, are never reached and leave
  // the order short.
  if (static_cast<int>(model->order_.size()) != nodeCount) return fail("the nodes' parents go round in a loop");

  for (size_t s = 0; s < gltf.skins.size(); ++s) {
    const tinygltf::Skin& source = gltf.skins[s];
    Skin skin;
    for (int joint : source.joints) {
      if (joint < 0 || joint >= nodeCount) return fail("skin " + std::to_string(s) + " names a missing joint node");
      skin.joints.push_back(joint);
    }
    // glTF takes identity matrices when a skin gives none.
    skin.inverseBind.assign(skin.joints.size(), glm::mat4(1));
    if (source.inverseBindMatrices >= 0) {
      if (!ReadFloats(gltf, source.inverseBindMatrices, 16, floats, problem)) {
        return fail("skin " + std::to_string(s) + ": " + problem);
      }
      // Sixteen numbers a joint; matrices beyond the last joint are ignored.
      if (floats.size() < skin.joints.size() * 16)
        return fail("skin " + std::to_string(s) + " has too few bind matrices");
      for (size_t j = 0; j < skin.joints.size(); ++j) {
        std::memcpy(glm::value_ptr(skin.inverseBind[j]), &floats[16 * j], 64);
        skin.inverseBind[j] = Mirrored(skin.inverseBind[j]);
      }
    }
    model->skins_.push_back(std::move(skin));
  }
  // Every joint a vertex names must exist in the skin that bends it.
  for (const Node& node : model->nodes_) {
    if (node.mesh < 0 || node.skin < 0) continue;
    const size_t joints = model->skins_[static_cast<size_t>(node.skin)].joints.size();
    for (const Primitive& primitive : model->meshes_[static_cast<size_t>(node.mesh)].primitives) {
      for (const Vertex& v : primitive.vertices) {
        // All four joints are checked, even those of zero weight, so each can index what
        // JointMatrices returns. A mesh used by several nodes is checked against each node's skin.
        for (std::uint16_t j : v.joints) {
          if (j >= joints) return fail("mesh " + std::to_string(node.mesh) + " names a joint its skin does not have");
        }
      }
    }
  }

  for (size_t a = 0; a < gltf.animations.size(); ++a) {
    const tinygltf::Animation& source = gltf.animations[a];
    Clip clip;
    clip.name = source.name;
    for (const tinygltf::AnimationChannel& c : source.channels) {
      Channel channel;
      if (c.target_path == "translation") {
        channel.path = Channel::Path::Translation;
      } else if (c.target_path == "rotation") {
        channel.path = Channel::Path::Rotation;
      } else if (c.target_path == "scale") {
        channel.path = Channel::Path::Scale;
      } else {
        continue;  // morph weights are driven by the scene, not by clips
      }
      if (c.target_node < 0 || c.target_node >= nodeCount || c.sampler < 0 ||
          c.sampler >= static_cast<int>(source.samplers.size())) {
        return fail("animation \"" + source.name + "\" has a channel without a node or sampler");
      }
      channel.node = c.target_node;
      const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<size_t>(c.sampler)];
      // Any interpolation other than STEP and the refused CUBICSPLINE is played as linear.
      channel.step = sampler.interpolation == "STEP";
      // Cubic keys store two tangents beside each value, which Sample does not handle.
      if (sampler.interpolation == "CUBICSPLINE") {
        return fail("animation \"" + source.name + "\" uses cubic keys; export linear ones");
      }
      if (!ReadFloats(gltf, sampler.input, 1, channel.times, problem)) {
        return fail("animation \"" + source.name + "\": " + problem);
      }
      const int width = channel.path == Channel::Path::Rotation ? 4 : 3;
      // Every key needs exactly one value. A channel without keys is refused too, since Sample
      // takes the last key as size minus one.
      if (!ReadFloats(gltf, sampler.output, width, floats, problem) ||
          floats.size() != channel.times.size() * static_cast<size_t>(width) || channel.times.empty()) {
        return fail("animation \"" + source.name + "\": its keys and times do not match");
      }
      for (size_t k = 0; k < channel.times.size(); ++k) {
        glm::vec4 v(0);
        for (int i = 0; i < width; ++i) v[i] = floats[k * static_cast<size_t>(width) + static_cast<size_t>(i)];
        // The same mirroring as for the nodes, as these values replace theirs; scales pass
        // unchanged.
        if (channel.path == Channel::Path::Translation) v.x = -v.x;
        if (channel.path == Channel::Path::Rotation) {
          const glm::quat q = MirroredRotation(v);
          // Kept in x, y, z, w order, which Sample must undo when it builds quaternions.
          v = {q.x, q.y, q.z, q.w};
        }
        channel.values.push_back(v);
        // Sample searches the times by halving, which needs them in order. Equal neighbours are
        // allowed.
        if (k > 0 && channel.times[k] < channel.times[k - 1]) {
          return fail("animation \"" + source.name + "\" has keys out of time order");
        }
      }
      // The clip lasts until the latest key of any channel.
      clip.duration = std::max(clip.duration, channel.times.back());
      clip.channels.push_back(std::move(channel));
    }
    model->clips_.push_back(std::move(clip));
  }

  // Must come before the boxes, which place unskinned meshes with these matrices.
  model->NodeMatrices(model->RestPose(), model->restMatrices_);
  // The boxes: every drawn vertex in model space (skinned ones as bound).
  const auto box = [&](int target) {
    std::vector<glm::vec3> points;
    for (size_t n = 0; n < model->nodes_.size(); ++n) {
      const Node& node = model->nodes_[n];
      if (node.mesh < 0) continue;
      // In glTF a skinned mesh ignores its own node's transform, so its vertices are taken as
      // stored.
      const glm::mat4 m = node.skin >= 0 ? glm::mat4(1) : model->restMatrices_[n];
      for (const Primitive& primitive : model->meshes_[static_cast<size_t>(node.mesh)].primitives) {
        // Going through the indices leaves out vertices that no triangle uses.
        for (std::uint32_t i : primitive.indices) {
          const Vertex& v = primitive.vertices[i];
          const glm::vec3 p = v.position + (target >= 0 ? v.morph[static_cast<size_t>(target)] : glm::vec3(0));
          points.push_back(glm::vec3(m * glm::vec4(p, 1)));
        }
      }
    }
    return BoundsOfPoints(points);
  };
  model->rest_ = box(-1);
  // One box for each target, with that target fully applied and the others at none; LocalBounds
  // blends between these and the rest box.
  for (int t = 0; t < model->morphCount_; ++t) model->morphed_[static_cast<size_t>(t)] = box(t);
  return model;
}

// Empties the vertex and index lists but keeps the nodes, skins, clips, names and boxes, so
// posing, lookups and LocalBounds go on working. It can be called on a shared const model.
void Model::ReleaseGeometry() const {
  for (Mesh& mesh : meshes_) {
    for (Primitive& primitive : mesh.primitives) {
      primitive.vertices = {};
      primitive.indices = {};
    }
  }
  geometryReleased_ = true;
}

// The first clip of that name wins. The -1 for no match can go straight to Sample, which then
// changes no pose.
int Model::FindClip(std::string_view name) const {
  for (size_t i = 0; i < clips_.size(); ++i) {
    if (clips_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int Model::FindNode(std::string_view name) const {
  for (size_t i = 0; i < nodes_.size(); ++i) {
    if (nodes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// Searches the meshes in order and returns a target slot, the same number that indexes a vertex's
// morph deltas and the weights of LocalBounds. Names past the limit are not found, as their deltas
// were not loaded.
int Model::FindMorph(std::string_view name) const {
  for (const Mesh& mesh : meshes_) {
    for (size_t i = 0; i < mesh.morphNames.size() && i < static_cast<size_t>(kMaxMorphTargets); ++i) {
      if (mesh.morphNames[i] == name) return static_cast<int>(i);
    }
  }
  return -1;
}

std::vector<Model::NodePose> Model::RestPose() const {
  std::vector<NodePose> pose(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) pose[i] = {nodes_[i].translation, nodes_[i].rotation, nodes_[i].scale};
  return pose;
}

// Overwrites only what the clip's channels move and leaves the rest of the pose alone, so a pose
// reused between clips keeps the earlier one's values unless it is reset. A pose of the wrong size
// starts again from rest. Time is not wrapped: before the first key and after the last, the end
// value holds, so looping is up to the caller.
void Model::Sample(int clip, float time, std::vector<NodePose>& pose) const {
  if (pose.size() != nodes_.size()) pose = RestPose();
  if (clip < 0 || clip >= static_cast<int>(clips_.size())) return;
  for (const Channel& channel : clips_[static_cast<size_t>(clip)].channels) {
    const auto& times = channel.times;
    // Finds the first key later than the time. With keys at 0, 1 and 2, time 1.5 gives k1 = 2, k0
    // = 1 and a share of 0.5; time 5 gives k0 = k1 = 2, and time -1 gives both 0.
    const auto next = std::upper_bound(times.begin(), times.end(), time);
    size_t k1 = static_cast<size_t>(next - times.begin());
    size_t k0 = k1 == 0 ? 0 : k1 - 1;
    k1 = std::min(k1, times.size() - 1);
    float share = 0;
    // Two keys at the same time would divide by zero; their share stays 0, as it does for stepped
    // channels, which hold k0.
    if (!channel.step && k1 != k0 && times[k1] > times[k0]) share = (time - times[k0]) / (times[k1] - times[k0]);
    share = std::clamp(share, 0.0f, 1.0f);
    NodePose& node = pose[static_cast<size_t>(channel.node)];
    const glm::vec4& a = channel.values[k0];
    const glm::vec4& b = channel.values[k1];
    switch (channel.path) {
      case Channel::Path::Translation: node.translation = glm::mix(glm::vec3(a), glm::vec3(b), share); break;
      case Channel::Path::Scale: node.scale = glm::mix(glm::vec3(a), glm::vec3(b), share); break;
      case Channel::Path::Rotation: {
        // The glm constructor takes w first, unlike the stored order.
        const glm::quat qa(a.w, a.x, a.y, a.z), qb(b.w, b.x, b.y, b.z);
        const float length = glm::length(glm::slerp(qa, qb, share));
        node.rotation = length > 0 ? glm::normalize(glm::slerp(qa, qb, share)) : glm::quat(1, 0, 0, 0);
        break;
      }
    }
  }
}

// Gives each node's matrix in model space. Going by the load-time order means a parent's matrix is
// already finished when its child multiplies by it. A node the pose does not cover adds no
// transform of its own.
void Model::NodeMatrices(const std::vector<NodePose>& pose, std::vector<glm::mat4>& out) const {
  out.resize(nodes_.size());
  for (int n : order_) {
    const auto i = static_cast<size_t>(n);
    const glm::mat4 local = i < pose.size() ? Compose(pose[i]) : glm::mat4(1);
    const int parent = nodes_[i].parent;
    out[i] = parent >= 0 ? out[static_cast<size_t>(parent)] * local : local;
  }
}

// The bind matrix takes a vertex from model space into the joint's space, and the joint's node
// matrix carries it to where the joint is now. The node matrices must come from NodeMatrices of
// this same model, as they are looked up by node number. An unknown skin leaves the result empty.
void Model::JointMatrices(int skin, const std::vector<glm::mat4>& nodeMatrices, std::vector<glm::mat4>& out) const {
  out.clear();
  if (skin < 0 || skin >= static_cast<int>(skins_.size())) return;
  const Skin& s = skins_[static_cast<size_t>(skin)];
  out.reserve(s.joints.size());
  for (size_t j = 0; j < s.joints.size(); ++j) {
    out.push_back(nodeMatrices[static_cast<size_t>(s.joints[j])] * s.inverseBind[j]);
  }
}

// Moves each side of the rest box by the weighted change of every target. A top at 1 that a target
// lowers to 0.4 stands at 1 + (0.4 - 1) * 0.5 = 0.7 at half weight. Weights here run from 0 to 1,
// not to 100 as in BlendShape, and missing ones count as 0.
Bounds Model::LocalBounds(std::span<const float> morphWeights) const {
  glm::vec3 low = rest_.min(), high = rest_.max();
  for (int t = 0; t < morphCount_ && t < static_cast<int>(morphWeights.size()); ++t) {
    const float w = std::clamp(morphWeights[static_cast<size_t>(t)], 0.0f, 1.0f);
    low += (morphed_[static_cast<size_t>(t)].min() - rest_.min()) * w;
    high += (morphed_[static_cast<size_t>(t)].max() - rest_.max()) * w;
  }
  return Bounds::FromMinMax(low, high);
}

}  // namespace engine

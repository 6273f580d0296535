/*
 * Turns a scene or template file into a flat list of nodes, reporting problems with the JSON
 * pointer of the bad value. FromFile passes its text to FromText, which parses it and passes the
 * JSON to FromJson, where SceneDocumentReader works in two passes. The first lays out objects and
 * components and indexes them by path and id; the second reads the fields into scratch components.
 * The second needs the first to be complete, since a field may refer to any object of the file.
 * Reading goes on after an error, but a document is returned only when no error was added.
 */
#include "engine/scene/SceneDocument.h"
#include "engine/storage/JsonText.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/scene/AssetFolder.h"
#include "engine/scene/SceneReference.h"

namespace engine {

namespace {
// Bounds the recursion of ReadObject. A root has depth 0, so an object at depth 128 is still read
// and one at 129 is reported.
constexpr int kMaximumDepth = 128;
// The error text for a bad layer spells out the range 0 to 31, so it has to change together with
// this number.
constexpr int kLayerCount = 32;
}  // namespace

// Reads a document's JSON into nodes, then reads every field once into throwaway
// components so that each bad value is reported where it stands.
class SceneDocumentReader : public ReadContext {
 public:
  SceneDocumentReader(SceneDocument& document, const SceneLinks& links, std::vector<SceneError>& errors)
      : document_(document), links_(links), errors_(errors) {}

  void Read() {
    const Json& top = *document_.json_;
    if (document_.kind_ == SceneFileKind::Template) {
      // The whole file is the root object, so its pointer is empty and its first child is found at
      // "/children/0".
      ReadObject(top, "", -1, 0);
    } else if (!top.is_object()) {
      detail::ReportType(*this, "", "an object {\"objects\": [...]}", top);
    } else {
      for (auto it = top.begin(); it != top.end(); ++it) {
        // A key may itself contain '/', which separates the parts of a JSON pointer, so it is
        // escaped before being joined.
        const std::string at = std::string("/").append(detail::EscapePointerToken(it.key()));
        if (it.key() == "name") {
          // Informative only: a scene takes the name it is loaded by.
          if (!it.value().is_string()) detail::ReportType(*this, at, "a string", it.value());
        } else if (it.key() != "objects") {
          Error(at, "unknown key \"" + it.key() + "\"");
        }
      }
      const auto objects = top.find("objects");
      if (objects == top.end()) {
        Error("", "a scene file needs \"objects\", the list of its root objects");
      } else if (!objects->is_array()) {
        detail::ReportType(*this, "/objects", "an array of objects", *objects);
      } else {
        for (size_t i = 0; i < objects->size(); ++i) ReadObject((*objects)[i], "/objects/" + std::to_string(i), -1, 0);
      }
    }
    // Runs even when the layout had errors, so that one read also reports the bad fields of the
    // objects that could be laid out.
    ReadAllFields();
  }

  // ---- ReadContext ----
  void Error(const std::string& pointer, const std::string& message) override {
    errors_.push_back(SceneError{document_.file_, pointer, message});
  }

  // Only tests that the reference resolves; the assign callback is left unused because no real
  // object exists yet. LiveObject reports its own failures, so its result can be ignored.
  void ResolveObject(const Json& value, const std::string& pointer, std::function<void(GameObject*)>) override {
    SceneReference reference;
    std::string problem;
    if (!SceneReference::Parse(value, false, reference, problem)) return Error(pointer, problem);
    if (!reference.scene.empty()) {
      LiveObject(reference, pointer);
    } else if (document_.FindNode(reference.object) < 0) {
      Error(pointer, Dangling(reference.object));
    }
  }

  void ResolveComponent(const Json& value, const std::string& pointer, std::function<bool(Component*)> accepts,
                        std::function<void(Component*)> assign) override {
    ResolveComponentOfType(value, pointer, "component of the field's type", std::move(accepts), std::move(assign));
  }

  // Collects the components of the target, from a loaded scene or from the scratch components of a
  // node, and checks that one of them fits. The choice is dropped, as the real assignment happens
  // when the document is built.
  void ResolveComponentOfType(const Json& value, const std::string& pointer, const std::string& typeName,
                              std::function<bool(Component*)> accepts, std::function<void(Component*)>) override {
    SceneReference reference;
    std::string problem;
    if (!SceneReference::Parse(value, true, reference, problem)) return Error(pointer, problem);
    std::vector<Component*> candidates;
    if (!reference.scene.empty()) {
      GameObject* live = LiveObject(reference, pointer);
      if (!live) return;
      for (const auto& c : live->components()) candidates.push_back(c.get());
    } else {
      const int node = document_.FindNode(reference.object);
      if (node < 0) return Error(pointer, Dangling(reference.object));
      // Every node's scratch components exist before the first field is read, so this also works
      // for a node later in the file.
      for (const auto& c : scratch_[static_cast<size_t>(node)]) candidates.push_back(c.get());
    }
    if (!SceneReference::SelectComponent(candidates, reference, accepts, typeName, problem)) Error(pointer, problem);
  }

  // An empty name stands for no template and passes. The shape of the name is tested before
  // templateExists is asked; when that function is unset, each name of a valid shape passes.
  void CheckTemplate(const std::string& name, const std::string& pointer) override {
    if (name.empty()) return;
    if (!AssetFolder::IsSafeRelative(name)) return Error(pointer, "\"" + name + "\" is not a template name");
    if (links_.templateExists && !links_.templateExists(name)) {
      Error(pointer, "no template \"" + name + "\" (templates/" + name + ".json)");
    }
  }

 private:
  std::string Dangling(const std::string& object) const {
    // The '#' marks an id and is not part of it: "#kitchen" is reported as the id "kitchen".
    if (object.starts_with('#')) return "no object with the id \"" + object.substr(1) + "\" in this file";
    return "no object at \"" + object + "\" in this file";
  }

  // Finds the target of a reference that names a scene, among the scenes loaded at the time of
  // reading. Each way to a null result has reported its error, so callers must not add another.
  GameObject* LiveObject(const SceneReference& reference, const std::string& pointer) {
    if (document_.kind_ != SceneFileKind::Scene) {
      Error(pointer, "a template may only refer to its own objects");
      return nullptr;
    }
    const Scene* scene = links_.engine ? links_.engine->GetScene(reference.scene) : nullptr;
    if (!scene) {
      Error(pointer, "the scene \"" + reference.scene + "\" is not loaded");
      return nullptr;
    }
    GameObject* found = SceneReference::FindInScene(*scene, reference.object);
    if (!found) Error(pointer, "no object at \"" + reference.object + "\" in the scene \"" + reference.scene + "\"");
    return found;
  }

  // A missing key leaves the node's default: 0, 0, 0 for the position and 1, 1, 1 for the scale.
  void ReadVector(const Json& object, const char* key, const std::string& pointer, glm::vec3& out) {
    const auto it = object.find(key);
    if (it != object.end()) FieldCodec<glm::vec3>::Read(*it, out, *this, pointer + "/" + key);
  }

  void ReadTransform(const Json& j, const std::string& pointer, SceneDocument::ObjectNode& node) {
    if (!j.is_object())
      return detail::ReportType(*this, pointer, "an object {\"position\", \"rotation\", \"scale\"}", j);
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() != "position" && it.key() != "rotation" && it.key() != "scale") {
        Error(pointer + "/" + detail::EscapePointerToken(it.key()), "unknown key \"" + it.key() + "\"");
      }
    }
    ReadVector(j, "position", pointer, node.position);
    if (const auto it = j.find("rotation"); it != j.end()) {
      FieldCodec<glm::quat>::Read(*it, node.rotation, *this, pointer + "/rotation");
    }
    ReadVector(j, "scale", pointer, node.scale);
  }

  // Keeps an entry only when it has a known component type; others are reported and skipped while
  // the rest of the list is still read. A bad "enabled" or "fields" is an error too, but the entry
  // stays, so references to that component do not cause further errors.
  void ReadComponents(const Json& list, const std::string& pointer, SceneDocument::ObjectNode& node) {
    if (!list.is_array()) return detail::ReportType(*this, pointer, "an array of components", list);
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& entry = list[i];
      const std::string at = pointer + "/" + std::to_string(i);
      if (!entry.is_object()) {
        detail::ReportType(*this, at, "a component {\"type\": ..., \"fields\": {...}}", entry);
        continue;
      }
      SceneDocument::ComponentNode component;
      component.pointer = at;
      bool usable = true;
      for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const Json& v = it.value();
        const std::string keyAt = at + "/" + detail::EscapePointerToken(key);
        // The last test stores the registry's answer and checks it in one step, so a kept
        // component has a type that is not null.
        if (key == "type") {
          if (!v.is_string()) {
            detail::ReportType(*this, keyAt, "a component type name", v);
            usable = false;
          } else if (v.get<std::string>() == "Transform") {
            Error(keyAt, "every object has its transform: set it with the object's \"transform\"");
            usable = false;
          } else if (!(component.type = ComponentRegistry::Instance().Find(v.get<std::string>()))) {
            Error(keyAt, "unknown component type \"" + v.get<std::string>() + "\"");
            usable = false;
          }
        } else if (key == "enabled") {
          FieldCodec<bool>::Read(v, component.enabled, *this, keyAt);
        } else if (key == "fields") {
          if (!v.is_object()) {
            detail::ReportType(*this, keyAt, "an object of field values", v);
          } else {
            // Points into the JSON the document owns, so the values stay reachable for as long as
            // the document lives.
            component.fields = &v;
          }
        } else {
          Error(keyAt, "unknown key \"" + key + "\"");
        }
      }
      if (!entry.contains("type")) {
        Error(at, "a component needs \"type\"");
        usable = false;
      }
      if (usable) node.components.push_back(std::move(component));
    }
  }

  // Adds one node for the object, then reads its children recursively, which gives the depth-first
  // order with parents first. With a root "Shop" at index 0, its child "Kitchen" gets parent 0 and
  // the path "Shop/Kitchen". An object that is rejected at the top adds no node, and its children
  // are not read.
  void ReadObject(const Json& j, const std::string& pointer, int parent, int depth) {
    if (!j.is_object()) return detail::ReportType(*this, pointer, "an object", j);
    if (depth > kMaximumDepth) return Error(pointer, "objects are nested too deeply");
    const int index = static_cast<int>(document_.nodes_.size());
    document_.nodes_.emplace_back();
    // Reading children appends to nodes_, which may move its elements. Fetching the node by index
    // at each use means no reference is held across that.
    auto node = [&]() -> SceneDocument::ObjectNode& { return document_.nodes_[static_cast<size_t>(index)]; };
    node().parent = parent;
    node().pointer = pointer;
    // Stays when the name is missing or was rejected, so that the object still has a path.
    node().name = "GameObject";
    if (parent < 0) document_.roots_.push_back(index);

    // Children are set aside until all keys are read: their paths need this object's final name,
    // wherever "name" stands among the keys.
    const Json* children = nullptr;
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = it.value();
      const std::string at = pointer + "/" + detail::EscapePointerToken(key);
      if (key == "name") {
        if (!v.is_string() || v.get<std::string>().empty()) {
          detail::ReportType(*this, at, "a name", v);
        } else if (v.get<std::string>().find('/') != std::string::npos || v.get<std::string>().starts_with('#')) {
          Error(at, "a name may not contain '/' nor start with '#' (references use them): " + v.dump());
        } else {
          node().name = v.get<std::string>();
        }
      } else if (key == "id") {
        // The id goes into the index as part of the test. A second use is refused there, so the
        // first object keeps the id and the later one is reported.
        if (!v.is_string() || v.get<std::string>().empty()) {
          detail::ReportType(*this, at, "an id string", v);
        } else if (!document_.byId_.emplace(v.get<std::string>(), index).second) {
          Error(at, "the id \"" + v.get<std::string>() + "\" is used twice in this file");
        } else {
          node().id = v.get<std::string>();
        }
      } else if (key == "tag") {
        FieldCodec<std::string>::Read(v, node().tag, *this, at);
      } else if (key == "layer") {
        // Read into a local first, so a number out of range does not reach the node: 31 is stored,
        // 32 is reported.
        int layer = 0;
        FieldCodec<int>::Read(v, layer, *this, at);
        if (layer < 0 || layer >= kLayerCount) {
          Error(at, "a layer is a number from 0 to 31, found " + v.dump());
        } else {
          node().layer = layer;
        }
      } else if (key == "active") {
        FieldCodec<bool>::Read(v, node().active, *this, at);
      } else if (key == "transform") {
        ReadTransform(v, at, node());
      } else if (key == "components") {
        ReadComponents(v, at, node());
      } else if (key == "children") {
        if (!v.is_array()) {
          detail::ReportType(*this, at, "an array of objects", v);
        } else {
          children = &v;
        }
      } else {
        Error(at, "unknown key \"" + key + "\"");
      }
    }
    const std::string path = parent < 0 ? node().name : PathOf(parent) + "/" + node().name;
    // Pushed before any child adds a node, which keeps paths_ parallel to nodes_. PathOf relies on
    // this when a child asks for its parent's path.
    paths_.push_back(path);
    document_.byPath_.emplace(path, index);  // the first object at a path is the one it names
    if (children) {
      for (size_t i = 0; i < children->size(); ++i) {
        ReadObject((*children)[i], pointer + "/children/" + std::to_string(i), index, depth + 1);
      }
    }
  }

  const std::string& PathOf(int node) const { return paths_[static_cast<size_t>(node)]; }

  void ReadAllFields() {
    // Scratch components stand in for the real ones, so that references can check types.
    scratch_.resize(document_.nodes_.size());
    // All scratch components are made before any field is read, because a reference may point
    // forward to a later node.
    for (size_t i = 0; i < document_.nodes_.size(); ++i) {
      // The file never lists the transform, so it is added here to let references to it find a
      // candidate.
      scratch_[i].push_back(std::make_unique<Transform>());
      for (const auto& component : document_.nodes_[i].components) scratch_[i].push_back(component.type->create());
    }
    for (size_t i = 0; i < document_.nodes_.size(); ++i) {
      const auto& node = document_.nodes_[i];
      for (size_t k = 0; k < node.components.size(); ++k) {
        const auto& component = node.components[k];
        if (!component.fields) continue;
        // Slot 0 holds the transform, so entry k of the file is slot k + 1: the first listed
        // component is slot 1.
        ReadFields(component.type->fields(), component.type->owner(scratch_[i][k + 1].get()), *component.fields, *this,
                   component.pointer + "/fields");
      }
    }
    scratch_.clear();
  }

  SceneDocument& document_;
  const SceneLinks& links_;
  std::vector<SceneError>& errors_;
  std::vector<std::string> paths_;  // by node
  std::vector<std::vector<std::unique_ptr<Component>>> scratch_;
};

std::shared_ptr<const SceneDocument> SceneDocument::FromJson(Json json, std::string file, SceneFileKind kind,
                                                             const SceneLinks& links, std::vector<SceneError>& errors) {
  auto document = std::make_shared<SceneDocument>();
  document->file_ = std::move(file);
  document->kind_ = kind;
  // The JSON moves into the document before reading, because the nodes keep pointers to values
  // inside it.
  document->json_ = std::make_unique<Json>(std::move(json));
  // The list may already hold errors of other files, so only growth counts: 3 before and 3 after
  // gives a document, 3 before and 4 after gives null.
  const size_t before = errors.size();
  SceneDocumentReader(*document, links, errors).Read();
  if (errors.size() != before) return nullptr;
  return document;
}

std::shared_ptr<const SceneDocument> SceneDocument::FromText(std::string_view text, std::string file,
                                                             SceneFileKind kind, const SceneLinks& links,
                                                             std::vector<SceneError>& errors) {
  JsonTextError fault;
  auto json = ParseJsonText<Json>(text, fault);
  if (!json) {
    // Text that does not parse has no values to point at, so the place is given by line and column
    // and the pointer stays empty.
    SceneError error{file, "", "not valid JSON: " + fault.message};
    error.line = fault.line;
    error.column = fault.column;
    errors.push_back(std::move(error));
    return nullptr;
  }
  return FromJson(std::move(*json), std::move(file), kind, links, errors);
}

std::shared_ptr<const SceneDocument> SceneDocument::FromFile(const std::filesystem::path& path, std::string file,
                                                             SceneFileKind kind, const SceneLinks& links,
                                                             std::vector<SceneError>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    // The failed stream does not tell the two cases apart, so the path is looked at again just to
    // choose the message.
    errors.push_back(
        SceneError{std::move(file), "", std::filesystem::exists(path) ? "cannot be read" : "no such file"});
    return nullptr;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return FromText(text.str(), std::move(file), kind, links, errors);
}

// A leading '#' selects the id index, anything else the path index. Names may not start with '#',
// so the two cannot be confused. Paths match in full from the root: "Kitchen" does not find
// "Shop/Kitchen".
int SceneDocument::FindNode(std::string_view reference) const {
  if (reference.starts_with('#')) {
    const auto it = byId_.find(std::string(reference.substr(1)));
    return it == byId_.end() ? -1 : it->second;
  }
  const auto it = byPath_.find(std::string(reference));
  return it == byPath_.end() ? -1 : it->second;
}

}  // namespace engine

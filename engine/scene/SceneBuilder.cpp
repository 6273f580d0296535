/*
 * Turns a checked document into live objects of a scene. Build makes the objects and their
 * components, then has ReadFields set the values, with BuildContext looking up each reference
 * among the objects just made. An optional pose comes next, and only then do the roots wake.
 * Object and component lists run parallel to the document's nodes, so an index found in the
 * document also picks the built object. The order matters because a field may refer to an object
 * that stands later in the file.
 */
#include "engine/scene/SceneBuilder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneReference.h"

namespace engine {
namespace {

// Resolves references against the objects just built. The document was checked, so
// a failure here means a scene it points into changed since; it is logged.
class BuildContext : public ReadContext {
 public:
  BuildContext(const SceneDocument& document, const std::vector<GameObject*>& objects, const SceneLinks& links)
      : document_(document), objects_(objects), links_(links) {}

  void Error(const std::string& pointer, const std::string& message) override {
    Log::Error(SceneError{document_.file(), pointer, message}.ToString());
  }

  void ResolveObject(const Json& value, const std::string& pointer, std::function<void(GameObject*)> assign) override {
    SceneReference reference;
    std::string problem;
    if (!SceneReference::Parse(value, false, reference, problem)) return Error(pointer, problem);
    if (GameObject* target = Target(reference, pointer)) assign(target);
  }

  void ResolveComponent(const Json& value, const std::string& pointer, std::function<bool(Component*)> accepts,
                        std::function<void(Component*)> assign) override {
    ResolveComponentOfType(value, pointer, "component of the field's type", std::move(accepts), std::move(assign));
  }

  void ResolveComponentOfType(const Json& value, const std::string& pointer, const std::string& typeName,
                              std::function<bool(Component*)> accepts,
                              std::function<void(Component*)> assign) override {
    SceneReference reference;
    std::string problem;
    if (!SceneReference::Parse(value, true, reference, problem)) return Error(pointer, problem);
    // Target has already logged a failure, so a null ends the call without a second message.
    GameObject* target = Target(reference, pointer);
    if (!target) return;
    // The list is a buffer kept between calls; components of the previous target must be cleared
    // out before selecting.
    candidates_.clear();
    for (const auto& c : target->components()) candidates_.push_back(c.get());
    if (Component* found = SceneReference::SelectComponent(candidates_, reference, accepts, typeName, problem)) {
      assign(found);
    } else {
      Error(pointer, problem);
    }
  }

  // Template names are looked at while the document is read, so a build does not check them again.
  void CheckTemplate(const std::string&, const std::string&) override {}

 private:
  // An empty scene name means the reference stays inside the document: if FindNode gives 2, the
  // answer is objects_[2]. Otherwise the named scene is searched, which needs an engine in the
  // links. Every failure ends in the one error below, so callers only test for null.
  GameObject* Target(const SceneReference& reference, const std::string& pointer) {
    if (reference.scene.empty()) {
      const int node = document_.FindNode(reference.object);
      if (node >= 0) return objects_[static_cast<size_t>(node)];
    } else if (const Scene* scene = links_.engine ? links_.engine->GetScene(reference.scene) : nullptr) {
      if (GameObject* found = SceneReference::FindInScene(*scene, reference.object)) return found;
    }
    Error(pointer, "the reference to \"" + reference.object + "\" no longer resolves");
    return nullptr;
  }

  const SceneDocument& document_;
  const std::vector<GameObject*>& objects_;
  const SceneLinks& links_;
  std::vector<Component*> candidates_;
};

}  // namespace

std::vector<GameObject*> SceneBuilder::Build(const SceneDocument& document, Scene& scene, GameObject* parent,
                                             const SceneLinks& links, const std::optional<WorldPose>& pose) {
  Engine& engine = scene.engine();
  const auto& nodes = document.nodes();
  std::vector<GameObject*> objects(nodes.size(), nullptr);
  std::vector<GameObject*> roots;
  {
    // The block bounds the batch: objects, fields and pose are all set while it lives, and the
    // waking loop runs after it has ended.
    Engine::AwakeBatch batch(engine);
    // By node, then by entry: components[i][k] is entry k of node i. The transform each object
    // already has is not in these lists.
    std::vector<std::vector<Component*>> components(nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
      const auto& node = nodes[i];
      // A parent comes before its children in the node list, so its object already exists here.
      // Roots have parent -1 and go under the caller's parent, which may be null.
      GameObject* under = node.parent >= 0 ? objects[static_cast<size_t>(node.parent)] : parent;
      GameObject& object = scene.CreateGameObject(node.name, under);
      objects[i] = &object;
      if (node.parent < 0) roots.push_back(&object);
      object.SetTag(node.tag);
      object.SetLayer(node.layer);
      object.SetActive(node.active);
      Transform& transform = object.transform();
      transform.SetLocalPosition(node.position);
      transform.SetLocalRotation(node.rotation);
      transform.SetLocalScale(node.scale);
      for (const auto& entry : node.components) {
        Component& component = object.AddComponent(entry.type->create());
        if (!entry.enabled) component.SetEnabled(false);
        components[i].push_back(&component);
      }
    }
    BuildContext context(document, objects, links);
    for (size_t i = 0; i < nodes.size(); ++i) {
      const auto& node = nodes[i];
      for (size_t k = 0; k < node.components.size(); ++k) {
        const auto& entry = node.components[k];
        // Without fields the component keeps the values it was created with.
        if (!entry.fields) continue;
        ReadFields(entry.type->fields(), entry.type->owner(components[i][k]), *entry.fields, context,
                   entry.pointer + "/fields");
      }
    }
    // Runs after the file's local values are set and the root has its parent, so the world pose
    // replaces the file's position and rotation. Scale stays, and further roots keep their own
    // places.
    if (pose && !roots.empty()) {
      roots.front()->transform().SetPosition(pose->position);
      roots.front()->transform().SetRotation(pose->rotation);
    }
  }
  // A component's creation hook may destroy what comes after it: wake through handles.
  std::vector<Handle<GameObject>> wake(roots.begin(), roots.end());
  for (auto& root : wake) {
    if (GameObject* r = root.get()) engine.WakeTree(*r);
  }
  return roots;
}

}  // namespace engine

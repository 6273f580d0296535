/*
 * Makes copies of live object trees and new trees from templates. A live copy goes through
 * ObjectCopier in two passes: the first creates every object and component and records which copy
 * belongs to which original, the second carries the fields across as JSON, with the copier itself
 * as the context on both the writing and the reading side. The tree is woken only after that. A
 * template copy goes through FromTemplate, which refuses runaway nesting and leaves the building
 * to SceneBuilder. Both paths choose the target scene with SceneFor.
 */
#include "engine/scene/Instantiate.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneReference.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {
namespace {

// The parent's scene wins, even when another scene is active. With neither a parent nor an active
// scene one is created, so there is always a scene to return.
Scene& SceneFor(Engine& engine, GameObject* parent) {
  if (parent) return parent->scene();
  if (Scene* active = engine.activeScene()) return *active;
  return engine.CreateScene("Untitled");
}

// Copies through the field table: each field is written from the original and read
// into the copy. Inside the copied tree a reference is written as the index of its
// target, which reads back as the target's copy; any other reference is kept as it is.
class ObjectCopier : public WriteContext, public ReadContext {
 public:
  GameObject* Copy(const GameObject& original, GameObject* parent, const std::optional<WorldPose>& pose) {
    Scene& scene = SceneFor(original.engine(), parent);
    Engine& engine = scene.engine();
    GameObject* root = nullptr;
    {
      // The batch must cover creation, fields and placement, and its block must close before
      // WakeTree; otherwise a component could wake with default fields or at the wrong place.
      Engine::AwakeBatch batch(engine);
      root = &CopyTree(original, parent, scene);
      // Runs only once the whole tree exists, because a field may point forward: if component 0
      // refers to component 3, it is written as 3 and read back as pairs_[3].second, which must be
      // there already.
      for (size_t i = 0; i < pairs_.size(); ++i) {
        const auto [from, to] = pairs_[i];
        // Skips components that got no copy, and also a Transform whose type is not registered;
        // CopyTree has already given that one its local pose and scale.
        if (!to || !ComponentRegistry::Instance().Find(*from)) continue;
        const ComponentType& type = *ComponentRegistry::Instance().Find(*from);
        const Json values = WriteFields(type.fields(), type.constOwner(from), *this);
        ReadFields(type.fields(), type.owner(to), values, *this, "");
      }
      Transform& transform = root->transform();
      const Transform& source = original.transform();
      // Placement follows the field pass so that fields read into the Transform cannot overwrite
      // it. A root's local pose is its world pose: an original at local (1,0,0) under an
      // unrotated, unscaled parent at (10,0,0) gives a root at (11,0,0). With a parent and no
      // pose, the local pose set earlier stands. Scale stays the original's local scale in every
      // case.
      if (pose) {
        transform.SetPosition(pose->position);
        transform.SetRotation(pose->rotation);
      } else if (!parent) {
        transform.SetLocalPosition(source.position());
        transform.SetLocalRotation(source.rotation());
      }
    }
    Handle<GameObject> copy(root);
    if (copy) engine.WakeTree(*root);
    return root;
  }

  // ---- WriteContext: names the targets ----
  Json ObjectReference(const GameObject* target) override {
    // Three forms come out: null, a plain index for a target inside the tree, or {"outside": n}
    // where n is the slot just appended. ResolveObject tells the last two apart by
    // is_number_unsigned, so the index must stay an unsigned type.
    if (!target) return nullptr;
    if (auto it = objectIndex_.find(target); it != objectIndex_.end()) return it->second;
    outsideObjects_.emplace_back(const_cast<GameObject*>(target));
    return Json{{"outside", outsideObjects_.size() - 1}};
  }
  Json ComponentReference(const Component* target) override {
    if (!target) return nullptr;
    // Components that were not copied are found here too. Their index leads to a null copy, so
    // ResolveComponent assigns nothing and the new field does not end up pointing into the
    // original.
    if (auto it = componentIndex_.find(target); it != componentIndex_.end()) return it->second;
    outsideComponents_.emplace_back(const_cast<Component*>(target));
    return Json{{"outside", outsideComponents_.size() - 1}};
  }

  // ---- ReadContext: finds the copies ----
  void Error(const std::string& pointer, const std::string& message) override {
    Log::Error("copying '" + rootName_ + "': " + pointer + ": " + message);
  }
  void ResolveObject(const Json& value, const std::string&, std::function<void(GameObject*)> assign) override {
    if (value.is_number_unsigned()) return assign(copies_[value.get<size_t>()]);
    assign(outsideObjects_[value.at("outside").get<size_t>()].get());
  }
  void ResolveComponent(const Json& value, const std::string&, std::function<bool(Component*)> accepts,
                        std::function<void(Component*)> assign) override {
    Component* target = value.is_number_unsigned() ? pairs_[value.get<size_t>()].second
                                                   : outsideComponents_[value.at("outside").get<size_t>()].get();
    if (target && accepts(target)) assign(target);
  }
  // Template names come from a live component's field and are carried over without a check.
  void CheckTemplate(const std::string&, const std::string&) override {}

 private:
  // The original's tree is listed before anything is made, so that a copy placed
  // inside its own original is not copied again.
  GameObject& CopyTree(const GameObject& original, GameObject* parent, Scene& scene) {
    rootName_ = original.name();
    std::vector<std::pair<const GameObject*, int>> listed;  // object, index of its parent in the list
    // Parent index -1 marks the root, which goes under the caller's parent.
    std::vector<std::pair<const GameObject*, int>> stack{{&original, -1}};
    while (!stack.empty()) {
      auto [object, parentIndex] = stack.back();
      stack.pop_back();
      const int index = static_cast<int>(listed.size());
      listed.emplace_back(object, parentIndex);
      const auto& children = object->children();
      // Pushed in reverse so that they are popped in sibling order: A with children B and C is
      // listed as A 0, B 1, C 2, with B's own children before C. A parent is always listed before
      // its children, so its copy exists when they are created.
      for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back(c->get(), index);
    }
    for (const auto& [from, parentIndex] : listed) {
      GameObject* under = parentIndex < 0 ? parent : copies_[static_cast<size_t>(parentIndex)];
      GameObject& to = scene.CreateGameObject(from->name(), under);
      // The size before push_back is the index the copy is about to get, so this line must come
      // first. The same holds for componentIndex_ and pairs_ below.
      objectIndex_.emplace(from, copies_.size());
      copies_.push_back(&to);
      to.SetTag(from->tag());
      to.SetLayer(from->layer());
      to.SetActive(from->activeSelf());
      to.transform().SetLocalPosition(from->transform().localPosition());
      to.transform().SetLocalRotation(from->transform().localRotation());
      to.transform().SetLocalScale(from->transform().localScale());
      for (const auto& c : from->components()) {
        Component* copy = nullptr;
        // The new object already has its Transform, so it is paired with the original's instead of
        // being added.
        if (c.get() == &from->transform()) {
          copy = &to.transform();
        } else if (const ComponentType* type = ComponentRegistry::Instance().Find(*c)) {
          copy = &to.AddComponent(type->create());
          copy->SetEnabled(c->enabled());
        } else if (warned_.insert(c->TypeName()).second) {
          Log::Warning("copying '" + rootName_ + "': a " + c->TypeName() +
                       " is not copied (its type is not registered for scene files)");
        }
        componentIndex_.emplace(c.get(), pairs_.size());
        pairs_.emplace_back(c.get(), copy);
      }
    }
    return *copies_.front();
  }

  // Nothing here is cleared between copies, so each copy needs a fresh ObjectCopier.
  std::string rootName_;
  std::unordered_map<const GameObject*, size_t> objectIndex_;
  std::vector<GameObject*> copies_;
  std::unordered_map<const Component*, size_t> componentIndex_;
  std::vector<std::pair<const Component*, Component*>> pairs_;  // original, copy (null: not copied)
  std::vector<Handle<GameObject>> outsideObjects_;
  std::vector<Handle<Component>> outsideComponents_;
  std::set<std::string> warned_;
};

GameObject* FromTemplate(Engine& engine, const TemplateRef& templateRef, GameObject* parent,
                         const std::optional<WorldPose>& pose) {
  if (templateRef.empty()) {
    Log::Error("Instantiate: no template given");
    return nullptr;
  }
  // Components wake inside Build, and a waking component may instantiate a template:
  // the templates being built are kept so that one instantiating itself (directly or
  // through others) is refused instead of recursing until the stack runs out.
  static std::vector<std::string> building;
  const auto found = std::find(building.begin(), building.end(), templateRef.name);
  // With 16 names in the list a seventeenth template is refused. If A makes B and B makes A again,
  // the logged chain reads "A > B > A".
  if (found != building.end() || building.size() >= kMaxTemplateNesting) {
    std::string chain;
    for (const std::string& name : building) chain += name + " > ";
    chain += templateRef.name;
    Log::Error("templates/" + templateRef.name + ".json: " +
               (found != building.end() ? "instantiates itself while it is made (" + chain + ")"
                                        : "templates made inside each other nest deeper than " +
                                              std::to_string(kMaxTemplateNesting) + " (" + chain + ")") +
               "; this copy is not made");
    return nullptr;
  }
  const auto document = engine.System<TemplateLibrary>().Get(templateRef.name);
  if (!document) return nullptr;
  // Pushed only after the document was found, so a failed lookup leaves no entry behind. Pop
  // removes the name on every way out, exceptions included.
  building.push_back(templateRef.name);
  struct Pop {
    ~Pop() { building.pop_back(); }
  } pop;
  const auto roots = SceneBuilder::Build(*document, SceneFor(engine, parent), parent, SceneLinks{}, pose);
  return roots.empty() ? nullptr : roots.front();
}

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
  return ObjectCopier().Copy(original, parent, std::nullopt);
}

GameObject* Instantiate(const GameObject& original, GameObject* parent, const glm::vec3& position,
                        const glm::quat& rotation) {
  return ObjectCopier().Copy(original, parent, WorldPose{position, rotation});
}

GameObject* Instantiate(Engine& engine, const TemplateRef& templateRef, GameObject* parent) {
  return FromTemplate(engine, templateRef, parent, std::nullopt);
}

GameObject* Instantiate(Engine& engine, const TemplateRef& templateRef, GameObject* parent, const glm::vec3& position,
                        const glm::quat& rotation) {
  return FromTemplate(engine, templateRef, parent, WorldPose{position, rotation});
}

}  // namespace engine

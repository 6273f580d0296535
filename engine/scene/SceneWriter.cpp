/*
 * Turns live object trees into scene file JSON in two passes. The constructor walks the given
 * roots and settles what each object is called, a path or an id; the writing methods then look
 * these names up, so a reference can point to an object that is written later. The writer passes
 * itself to the field codecs as their context, which is how references inside fields get the same
 * names. Each scene or template has a writer of its own, so names hold only within that part.
 */
#include "engine/scene/SceneWriter.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneReference.h"

namespace engine {

SceneWriter::SceneWriter(std::vector<const GameObject*> roots) : roots_(std::move(roots)) {
  // Paths first, in file order; an object that is not the first at its path (or whose
  // name would not read back as a path) is named by an id instead.
  std::unordered_map<std::string, const GameObject*> firstAt;
  // Roots and children are pushed in reverse, so the first is popped first. This gives the
  // depth-first order in which FindInScene searches, and the first object met at a path is the one
  // that path will find.
  std::vector<std::pair<const GameObject*, std::string>> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.emplace_back(*it, (*it)->name());
  while (!stack.empty()) {
    // A copy, because pop_back destroys the element and the pushes below may move the stack's
    // storage.
    auto [object, path] = stack.back();
    stack.pop_back();
    // The '#' test looks at the whole path, so it also covers everything below a root whose name
    // starts with '#'.
    const bool readable =
        !path.starts_with('#') && object->name().find('/') == std::string::npos && !object->name().empty();
    // An unreadable name never claims its path, since the emplace is then skipped. The count of
    // ids so far makes each id distinct: if no id exists yet, a second object at "A/B" gets
    // "A/B@0" and is referred to as "#A/B@0".
    if (!readable || !firstAt.emplace(path, object).second)
      ids_.emplace(object, path + "@" + std::to_string(ids_.size()));
    paths_.emplace(object, path);
    const auto& children = object->children();
    for (auto c = children.rbegin(); c != children.rend(); ++c) stack.emplace_back(c->get(), path + "/" + (*c)->name());
  }
}

// The object must belong to the written part: at() throws for any other, which is why
// ObjectReference checks paths_ first.
std::string SceneWriter::LocalName(const GameObject& object) const {
  if (auto id = ids_.find(&object); id != ids_.end()) return "#" + id->second;
  return paths_.at(&object);
}

Json SceneWriter::ObjectReference(const GameObject* target) {
  if (!target) return nullptr;
  if (paths_.contains(target)) return LocalName(*target);
  return Json{{"scene", target->scene().name()}, {"object", target->Path()}};
}

Json SceneWriter::ComponentReference(const Component* target) {
  if (!target) return nullptr;
  const GameObject& object = target->gameObject();
  Json reference = ObjectReference(&object);
  if (dynamic_cast<const Transform*>(target)) return reference;  // the first component of every object
  // A local reference is plain text and has to become an object before "component" and "index" can
  // be added; a reference to another scene is one already.
  if (reference.is_string()) reference = Json{{"object", reference}};
  const std::string name = SceneReference::ComponentName(*target);
  // Counts components of the same name ahead of the target, the way SelectComponent counts them:
  // two before it give index 2. Zero is left out because it is what Parse starts from.
  int index = 0;
  for (const auto& c : object.components()) {
    if (c.get() == target) break;
    if (SceneReference::ComponentName(*c) == name) ++index;
  }
  reference["component"] = name;
  if (index > 0) reference["index"] = index;
  return reference;
}

Json SceneWriter::WriteObject(const GameObject& object) {
  Json j = Json::object();
  j["name"] = object.name();
  if (auto id = ids_.find(&object); id != ids_.end()) j["id"] = id->second;
  if (object.tag() != "Untagged") j["tag"] = object.tag();
  if (object.layer() != 0) j["layer"] = object.layer();
  if (!object.activeSelf()) j["active"] = false;
  const Transform& transform = object.transform();
  // Values relative to the parent, in keeping with the nesting of children inside their parent's
  // entry.
  j["transform"] = Json{{"position", FieldCodec<glm::vec3>::Write(transform.localPosition(), *this)},
                        {"rotation", FieldCodec<glm::quat>::Write(transform.localRotation(), *this)},
                        {"scale", FieldCodec<glm::vec3>::Write(transform.localScale(), *this)}};
  Json components = Json::array();
  for (const auto& c : object.components()) {
    const ComponentType* type = ComponentRegistry::Instance().Find(*c);
    if (!type) continue;  // the transform, and kinds that scene files cannot name
    Json entry{{"type", type->name}};
    if (!c->enabled()) entry["enabled"] = false;
    entry["fields"] = WriteFields(type->fields(), type->constOwner(c.get()), *this);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) j["components"] = std::move(components);
  if (!object.children().empty()) {
    Json children = Json::array();
    for (const auto& child : object.children()) children.push_back(WriteObject(*child));
    j["children"] = std::move(children);
  }
  return j;
}

Json SceneWriter::WriteAll() {
  Json objects = Json::array();
  for (const GameObject* root : roots_) objects.push_back(WriteObject(*root));
  return objects;
}

Json SceneWriter::WriteScene(const Scene& scene) {
  std::vector<const GameObject*> roots;
  for (const auto& root : scene.roots()) roots.push_back(root.get());
  SceneWriter writer(std::move(roots));
  return Json{{"objects", writer.WriteAll()}};
}

// The root may sit below other objects, but paths here start at its own name. References that
// leave the subtree take the form with "scene", even within the same scene.
Json SceneWriter::WriteTemplate(const GameObject& root) {
  SceneWriter writer({&root});
  return writer.WriteObject(root);
}

namespace {
// A local static is built on first use, so AddDumpPart also works while static objects of other
// files are being initialised.
std::map<std::string, SceneWriter::DumpPart>& DumpParts() {
  static std::map<std::string, SceneWriter::DumpPart> parts;
  return parts;
}
}  // namespace

bool SceneWriter::AddDumpPart(std::string key, DumpPart write) {
  return DumpParts().emplace(std::move(key), std::move(write)).second;
}

Json SceneWriter::WriteDump(const Engine& engine) {
  Json scenes = Json::array();
  for (const auto& scene : engine.scenes()) {
    if (scene->isUnloading()) continue;
    Json entry = WriteScene(*scene);
    Json named{{"name", scene->name()}};
    // Moved out of the temporary entry, so the scene's whole tree is not copied.
    named["objects"] = std::move(entry["objects"]);
    scenes.push_back(std::move(named));
  }
  Json dump = Json::object();
  dump["time"] = engine.time().time();
  dump["frame"] = engine.time().frameCount();
  // Both branches are made Json because the conditional operator needs a common type.
  dump["activeScene"] = engine.activeScene() ? Json(engine.activeScene()->name()) : Json(nullptr);
  dump["scenes"] = std::move(scenes);
  for (const auto& [key, write] : DumpParts()) {
    if (std::optional<Json> part = write(engine)) dump[key] = std::move(*part);
  }
  return dump;
}

}  // namespace engine

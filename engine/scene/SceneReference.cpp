/*
 * Reads the reference forms of scene files into a SceneReference and resolves paths and component
 * names against live objects. Parse checks only the shape of the value, not whether the target
 * exists. FindInScene follows a path of names from the roots down, and SelectComponent picks from
 * a list of components that its caller has gathered. ComponentName gives the spelling used both
 * for matching here and for writing in SceneWriter, so the two must keep sharing it.
 */
#include "engine/scene/SceneReference.h"

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

bool SceneReference::Parse(const Json& value, bool toComponent, SceneReference& out, std::string& problem) {
  // Clears what an earlier call left behind. After a failure `out` may still hold the members read
  // before the bad one.
  out = SceneReference{};
  if (value.is_string()) {
    out.object = value.get<std::string>();
    if (out.object.empty() || out.object == "#") {
      problem = "an empty reference (write null for none)";
      return false;
    }
    return true;
  }
  if (!value.is_object()) {
    problem = std::string("expected a reference (a path, \"#id\" or {\"object\": ...}), found ") + value.dump();
    return false;
  }
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    if (key == "object" && v.is_string()) {
      out.object = v.get<std::string>();
    } else if (key == "scene" && v.is_string()) {
      out.scene = v.get<std::string>();
    } else if (toComponent && key == "component" && v.is_string()) {
      // "component" and "index" are taken only where the field wants a component; for an object
      // field they fall through to the error below.
      out.component = v.get<std::string>();
    } else if (toComponent && key == "index" && v.is_number_integer() && v.get<std::int64_t>() >= 0 &&
               v.get<std::int64_t>() < 1'000'000) {
      // The range check above, 0 to 999999, means the narrowing to int loses nothing.
      out.index = static_cast<int>(v.get<std::int64_t>());
    } else {
      problem = "a reference does not take \"" + key + "\": " + v.dump();
      return false;
    }
  }
  if (out.object.empty()) {
    problem = "a reference needs \"object\"";
    return false;
  }
  return true;
}

namespace {
// Goes down one name per call and backtracks. If two children are called "A" and only the second
// has a "B", then "A/B" fails below the first and the loop tries the second. An empty `rest` means
// the path is used up, so the object itself is the answer.
GameObject* FindBelow(GameObject& object, std::string_view rest) {
  if (rest.empty()) return &object;
  const size_t slash = rest.find('/');
  const std::string_view name = rest.substr(0, slash);
  const std::string_view after = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  // "A/" has a slash but no name after it; without this test the empty remainder would match A
  // itself.
  if (slash != std::string_view::npos && after.empty()) return nullptr;
  for (const auto& child : object.children()) {
    if (child->name() != name) continue;
    if (GameObject* found = FindBelow(*child, after)) return found;
  }
  return nullptr;
}
}  // namespace

GameObject* SceneReference::FindInScene(const Scene& scene, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view name = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  if (slash != std::string_view::npos && rest.empty()) return nullptr;
  for (const auto& root : scene.roots()) {
    if (root->name() != name) continue;
    if (GameObject* found = FindBelow(*root, rest)) return found;
  }
  return nullptr;
}

std::string SceneReference::ComponentName(const Component& component) {
  if (dynamic_cast<const Transform*>(&component)) return "Transform";
  if (const ComponentType* type = ComponentRegistry::Instance().Find(component)) return type->name;
  return component.TypeName();
}

Component* SceneReference::SelectComponent(const std::vector<Component*>& components, const SceneReference& reference,
                                           const std::function<bool(Component*)>& accepts, const std::string& typeName,
                                           std::string& problem) {
  // With no component named, the first one the field accepts wins and `index` plays no part.
  if (reference.component.empty()) {
    for (Component* c : components) {
      if (c && accepts(c)) return c;
    }
    problem = "the object \"" + reference.object + "\" has no " + typeName;
    return nullptr;
  }
  int seen = 0;
  for (Component* c : components) {
    if (!c || ComponentName(*c) != reference.component) continue;
    // Counts only components of the wanted name: with index 1 the first match is passed over and
    // the second is taken.
    if (seen++ < reference.index) continue;
    if (accepts(c)) return c;
    // The component at that index is the one meant, so a wrong type is an error and later ones are
    // not tried.
    problem = "the " + reference.component + " of \"" + reference.object + "\" is not a " + typeName;
    return nullptr;
  }
  // The loop ran to its end, so `seen` is the full count of that name: none at all, or too few for
  // the index.
  problem = seen == 0 ? "the object \"" + reference.object + "\" has no " + reference.component
                      : "the object \"" + reference.object + "\" has only " + std::to_string(seen) + " " +
                            reference.component;
  return nullptr;
}

}  // namespace engine

/*
 * Builds objects into a scene's tree and finds them by path or by walking it. The scene owns its
 * roots and each object owns its children, so the raw pointers given out here last only as long as
 * the object does.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateGameObject(std::string name, GameObject* parent) {
  // The parent's own scene does the work, so an object and its parent agree on their scene.
  if (parent && &parent->scene() != this) return parent->scene().CreateGameObject(std::move(name), parent);
  auto object = std::make_unique<GameObject>(*this, std::move(name));
  GameObject& ref = *object;
  if (parent) {
    ref.parent_ = parent;
    parent->children_.push_back(std::move(object));
  } else {
    roots_.push_back(std::move(object));
  }
  // The transform was attached before the object had a place in the tree.
  engine_->OnComponentAttached(ref.transform());
  return ref;
}

GameObject* Scene::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& root : roots_) {
    if (root->name() != rootName) continue;
    if (slash == std::string_view::npos) return root.get();
    // Roots may share a name: if the rest of the path isn't under this one, the search goes on to
    // the next. With "Shop/" the rest is empty and the root itself is returned.
    if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

namespace {
// A parent is listed before its children.
void Collect(GameObject& object, std::vector<GameObject*>& out) {
  out.push_back(&object);
  for (const auto& child : object.children()) Collect(*child, out);
}
}  // namespace

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  for (const auto& root : roots_) Collect(*root, out);
  return out;
}

}  // namespace engine

/*
 * Keeps the object tree consistent while objects are built, moved, switched on or off and taken
 * down. Ownership runs downward through unique_ptr lists (a parent's children, or a scene's
 * roots), while plain parent and scene pointers run back up, so both sides have to change
 * together. Whether an object is active is worked out from the chain of parents, and the engine
 * hears of it only when that combined result flips. Reparenting goes through Detach, which hands
 * over ownership until the object is placed in its new list.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

// The transform goes straight into components_ without Attach, so the engine is not told of it
// here; Scene::CreateGameObject does that once the object has its place. Being first in the list,
// it is also the first component that searches meet.
GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {
  auto transform = std::make_unique<Transform>();
  transform_ = transform.get();
  transform->gameObject_ = this;
  transform->AssignTypeSlot();
  components_.push_back(std::move(transform));
}

GameObject::~GameObject() {
  // Children first, so that nobody outlives their parent's transform.
  children_.clear();
  components_.clear();
}

Engine& GameObject::engine() const { return scene_->engine(); }

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_) {
    if (!o->activeSelf_) return false;
  }
  return true;
}

// Under an inactive parent only the flag changes: the state in the hierarchy is false before and
// after, so the engine gets no call.
void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  const bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) engine().OnActiveInHierarchyChanged(*this, nowActive);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // The owner and type slot are set before the engine is told, because attaching may run Awake at
  // once and that code can already ask for its game object.
  ref.gameObject_ = this;
  ref.AssignTypeSlot();
  components_.push_back(std::move(component));
  engine().OnComponentAttached(ref);
  return ref;
}

// Leaves scene_ as it was, and returns null without changing anything when the owner's list
// doesn't hold this object. The caller must keep the result, or the whole subtree is destroyed.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& siblings = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& p) { return p.get() == this; });
  if (it == siblings.end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  siblings.erase(it);
  parent_ = nullptr;
  return self;
}

namespace {
// The setter is passed in because scene_ is private: a lambda written inside a member function may
// touch it, this free function may not.
void MoveToScene(GameObject& object, Scene& scene, auto& setScene) {
  setScene(object, scene);
  for (const auto& child : object.children()) MoveToScene(*child, scene, setScene);
}
}  // namespace

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && (newParent == this || newParent->IsDescendantOf(*this))) return;  // no loops
  // The world pose has to be read while the old parent is still linked. Reading it also refreshes
  // the cache, so MarkWorldStale below really walks the subtree instead of stopping at once.
  const glm::vec3 worldPosition = transform_->position();
  const glm::quat worldRotation = transform_->rotation();
  const glm::vec3 worldScale = transform_->lossyScale();
  const bool wasActive = activeInHierarchy();

  std::unique_ptr<GameObject> self = Detach();
  if (!self) return;
  Scene& targetScene = newParent ? newParent->scene() : *scene_;
  if (&targetScene != scene_) {
    auto setScene = [](GameObject& o, Scene& s) { o.scene_ = &s; };
    MoveToScene(*this, targetScene, setScene);
  }
  parent_ = newParent;
  transform_->MarkWorldStale();
  engine().NoteSubtreeMoved(*this);
  if (newParent) {
    newParent->children_.push_back(std::move(self));
  } else {
    targetScene.roots_.push_back(std::move(self));
  }

  if (worldPositionStays) {
    transform_->SetPosition(worldPosition);
    transform_->SetRotation(worldRotation);
    const glm::vec3 parentScale = newParent ? newParent->transform().lossyScale() : glm::vec3(1);
    glm::vec3 local = worldScale;
    for (int axis = 0; axis < 3; ++axis) {
      // World scale 6 under a parent scale of 2 becomes local 3. An axis where the parent is
      // almost flat keeps the world value, which avoids dividing by zero.
      if (std::abs(parentScale[axis]) > 1e-6f) local[axis] /= parentScale[axis];
    }
    transform_->SetLocalScale(local);
  }
  const bool nowActive = activeInHierarchy();
  if (wasActive != nowActive) engine().OnActiveInHierarchyChanged(*this, nowActive);
}

// Takes the first child with a matching name at each level and doesn't go back to try a namesake.
// "Kitchen/Server" looks for "Kitchen", then for "Server" inside it; an empty path gives this
// object.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::Path() const { return parent_ ? parent_->Path() + "/" + name_ : name_; }

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

}  // namespace engine

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// A loaded scene: its root objects. Scenes are made and unloaded by the engine.
class Scene {
 public:
  Scene(Engine& engine, std::string name) : engine_(&engine), name_(std::move(name)) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  Engine& engine() const { return *engine_; }

  // Makes an empty object under parent (a root of this scene when parent is null).
  GameObject& CreateGameObject(std::string name, GameObject* parent = nullptr);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // An object by its path from a root ("Shop/Kitchen/Server"); nullptr if none.
  GameObject* Find(std::string_view path) const;
  // Every object of the scene, depth first in file order.
  std::vector<GameObject*> AllObjects() const;

  bool isUnloading() const { return unloading_; }

 private:
  friend class Engine;
  friend class GameObject;

  Engine* engine_;
  std::string name_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  bool unloading_ = false;
};

}  // namespace engine

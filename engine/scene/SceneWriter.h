#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/FieldRegistry.h"

namespace engine {

class Engine;
class Scene;

// Writes live objects in the scene file format, with every registered field, so that
// what it writes loads back into the same tree. References inside the written part
// become paths (or ids where a path is ambiguous); references to objects of other
// scenes become {"scene": ..., "object": path}.
class SceneWriter : public WriteContext {
 public:
  // A scene as a scene file: {"objects": [...]}.
  static Json WriteScene(const Scene& scene);
  // An object and its children as a template file.
  static Json WriteTemplate(const GameObject& root);
  // Every loaded scene (the inspector dump): {"time", "frame", "activeScene",
  // "scenes": [{"name": ..., "objects": [...]}, ...]}; each scene entry is a scene file.
  static Json WriteDump(const Engine& engine);

  // A part of the inspector dump that another module writes from its system (the sound
  // module what it played, the input module the vibrations); nothing when it has none.
  // Parts follow the scenes under their keys, in key order. False when the key is taken.
  using DumpPart = std::function<std::optional<Json>(const Engine& engine)>;
  static bool AddDumpPart(std::string key, DumpPart write);

  Json ObjectReference(const GameObject* target) override;
  Json ComponentReference(const Component* target) override;

 private:
  explicit SceneWriter(std::vector<const GameObject*> roots);
  Json WriteObject(const GameObject& object);
  Json WriteAll();
  // The reference text of an object inside the written part ("A/B" or "#id").
  std::string LocalName(const GameObject& object) const;

  std::vector<const GameObject*> roots_;
  std::unordered_map<const GameObject*, std::string> paths_;
  std::unordered_map<const GameObject*, std::string> ids_;
};

}  // namespace engine

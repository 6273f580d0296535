#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorControllerRef.h"
#include "engine/core/EngineSystem.h"
#include "engine/scene/SceneError.h"

namespace engine {

class Engine;

// The animation controllers of the assets folder (animations/<name>.json), each read
// and checked once, on first use, and kept: every customer plays the same one.
class AnimationLibrary : public EngineSystem {
 public:
  explicit AnimationLibrary(Engine& engine) : engine_(engine) {}

  // The checked controller, or null when it is missing or bad (its errors are logged
  // the first time and kept in ErrorsOf).
  std::shared_ptr<const AnimatorController> Get(const std::string& name);
  // What a scene field names: its inline controller, or the named file's.
  std::shared_ptr<const AnimatorController> Resolve(const AnimatorControllerRef& ref);
  const std::vector<SceneError>& ErrorsOf(const std::string& name) const;
  // Forgets every controller (after the files changed).
  void Clear() { cache_.clear(); }

  // The file of a controller under an assets folder's path.
  static std::string FileOf(const std::string& name) { return "animations/" + name + ".json"; }

 private:
  struct Entry {
    std::shared_ptr<const AnimatorController> controller;
    std::vector<SceneError> errors;
  };
  Engine& engine_;
  std::filesystem::path cachedRoot_;
  std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace engine

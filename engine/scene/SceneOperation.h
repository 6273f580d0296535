#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneError.h"

namespace engine {

class Engine;
class Scene;

// A scene load or unload that the frame loop carries out over a few frames; poll
// isDone (routines: name a condition [op] { return op->isDone(); } and co_await
// WaitUntil on it).
class SceneOperation {
 public:
  enum class Kind { Load, Unload };

  SceneOperation(Engine& engine, Kind kind, std::string sceneName, LoadSceneMode mode)
      : engine_(&engine), kind_(kind), sceneName_(std::move(sceneName)), mode_(mode) {}

  Kind kind() const { return kind_; }
  const std::string& sceneName() const { return sceneName_; }
  LoadSceneMode mode() const { return mode_; }
  bool isDone() const { return done_; }
  float progress() const { return progress_; }
  // Done without effect: the file was refused (see errors) or the scene was not loaded.
  bool failed() const { return failed_; }
  const std::vector<SceneError>& errors() const { return errors_; }
  // The scene a finished load made, while it is loaded.
  Scene* scene() const;

 private:
  friend class SceneManager;

  Engine* engine_;
  Kind kind_;
  std::string sceneName_;
  LoadSceneMode mode_;
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0;
  int stage_ = 0;
  std::shared_ptr<const SceneDocument> document_;
  Scene* scene_ = nullptr;
  std::vector<SceneError> errors_;
};

}  // namespace engine

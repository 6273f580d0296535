#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/scene/LoadSceneMode.h"
#include "engine/scene/SceneDocument.h"
#include "engine/scene/SceneOperation.h"

namespace engine {

class Engine;
class Scene;

// Loads scene files (assets/scenes/<name>.json) into the engine and unloads scenes.
// Reached through engine.System<SceneManager>().
//
// An asynchronous load reads and checks the file at the next system turn of the frame
// and builds the scene at the one after (in single mode the other scenes are unloaded
// in between, so their objects are gone before the new ones wake). A refused file
// builds nothing and unloads nothing; its errors are logged and kept on the operation.
class SceneManager : public EngineSystem {
 public:
  explicit SceneManager(Engine& engine) : engine_(engine) {}

  // Late in the system turn, after the systems that move the current objects.
  int order() const override { return 1000; }

  std::shared_ptr<SceneOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(const std::string& name);
  std::shared_ptr<SceneOperation> UnloadSceneAsync(Scene& scene);

  // Loads at once: for start-up, tools and tests. In single mode the other scenes are
  // unloaded at the end of the frame. Null, with the errors added, for a refused file.
  Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single,
                   std::vector<SceneError>* errors = nullptr);
  // The same from a scene file's JSON that is already in memory (an inspector dump's
  // scene entry, a test); `file` names it in messages.
  Scene* LoadSceneFromJson(const std::string& name, const Json& json, const std::string& file,
                           LoadSceneMode mode = LoadSceneMode::Additive, std::vector<SceneError>* errors = nullptr);

  // Reads and checks a scene file without building it.
  std::shared_ptr<const SceneDocument> ReadScene(const std::string& name, std::vector<SceneError>& errors) const;

  Scene* GetSceneByName(const std::string& name) const;
  Scene* activeScene() const;
  bool SetActiveScene(Scene& scene);
  bool SetActiveScene(const std::string& name);
  // Loaded scenes (those not being unloaded), the scene of kept-alive objects included.
  std::vector<Scene*> loadedScenes() const;

  void AfterUpdate(Engine& engine) override;

 private:
  SceneLinks Links() const;
  void UnloadOthers();
  Scene& Build(const SceneDocument& document, const std::string& name, LoadSceneMode mode);
  void Advance(SceneOperation& operation);

  Engine& engine_;
  std::vector<std::shared_ptr<SceneOperation>> pending_;
};

}  // namespace engine

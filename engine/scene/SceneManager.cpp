/*
 * Loads, unloads and finds scenes by name on top of the engine. A load first reads the file into a
 * checked document, so a bad file leaves the loaded scenes alone; then Single mode unloads the
 * others, and the objects are built. The direct calls do this at once, while the async ones queue
 * a shared operation that AfterUpdate moves on by one step per turn. Both ways go through
 * UnloadOthers and Build, in that order, so the new scene is never among those unloaded.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/AssetFolder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/TemplateLibrary.h"

namespace engine {
namespace {
void LogErrors(const std::vector<SceneError>& errors) {
  for (const auto& e : errors) Log::Error(e.ToString());
}

// The engine's scene of objects kept alive across loads goes by this name; no scene
// file may take it.
constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";
bool IsPersistent(const Scene& scene) { return scene.name() == kPersistentSceneName; }
}  // namespace

// The function captures this manager, so the links must not outlive it.
SceneLinks SceneManager::Links() const {
  SceneLinks links;
  links.templateExists = [this](const std::string& name) { return engine_.System<TemplateLibrary>().Exists(name); };
  links.engine = &engine_;
  return links;
}

std::shared_ptr<const SceneDocument> SceneManager::ReadScene(const std::string& name,
                                                             std::vector<SceneError>& errors) const {
  const AssetFolder& folder = engine_.System<Resources>().folder();
  // A name that fails either test is never looked up on disk; it is reported below as not being a
  // scene name.
  const auto file = AssetFolder::IsSafeRelative(name) && name != kPersistentSceneName
                        ? folder.File("scenes/" + name + ".json")
                        : std::nullopt;
  if (!file) {
    errors.push_back(SceneError{"scenes/" + name + ".json", "", "\"" + name + "\" is not a scene name"});
    return nullptr;
  }
  return SceneDocument::FromFile(*file, file->string(), SceneFileKind::Scene, Links(), errors);
}

void SceneManager::UnloadOthers() {
  // loadedScenes returns its own list, so unloading does not disturb the loop.
  for (Scene* scene : loadedScenes()) {
    if (!IsPersistent(*scene)) engine_.UnloadScene(*scene);
  }
}

Scene& SceneManager::Build(const SceneDocument& document, const std::string& name, LoadSceneMode mode) {
  Scene& scene = engine_.CreateScene(name);
  // Made active before the objects are built, so components that wake during the build already see
  // the new active scene. Additive loads leave the active scene as it was.
  if (mode == LoadSceneMode::Single) engine_.SetActiveScene(scene);
  SceneBuilder::Build(document, scene, nullptr, Links());
  return scene;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode, std::vector<SceneError>* errors) {
  std::vector<SceneError> found;
  const auto document = ReadScene(name, found);
  if (!document) {
    LogErrors(found);
    // Appended, so errors the caller collected earlier are kept.
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) UnloadOthers();
  return &Build(*document, name, mode);
}

Scene* SceneManager::LoadSceneFromJson(const std::string& name, const Json& json, const std::string& file,
                                       LoadSceneMode mode, std::vector<SceneError>* errors) {
  std::vector<SceneError> found;
  // The reserved name skips reading and leaves the document null; the error added next sends it
  // down the same failure path as a bad file.
  const auto document = name == kPersistentSceneName
                            ? nullptr
                            : SceneDocument::FromJson(json, file, SceneFileKind::Scene, Links(), found);
  if (name == kPersistentSceneName) found.push_back(SceneError{file, "", "\"" + name + "\" is not a scene name"});
  if (!document) {
    LogErrors(found);
    if (errors) errors->insert(errors->end(), found.begin(), found.end());
    return nullptr;
  }
  if (mode == LoadSceneMode::Single) UnloadOthers();
  return &Build(*document, name, mode);
}

// Nothing is read yet: a bad name or file shows up as a failed operation once AfterUpdate reaches
// it.
std::shared_ptr<SceneOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  auto operation = std::make_shared<SceneOperation>(engine_, SceneOperation::Kind::Load, name, mode);
  pending_.push_back(operation);
  return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(Scene& scene) {
  auto operation =
      std::make_shared<SceneOperation>(engine_, SceneOperation::Kind::Unload, scene.name(), LoadSceneMode::Additive);
  if (IsPersistent(scene)) {
    // The home of the kept-alive objects stays.
    Log::Warning("the scene of the objects kept alive across loads cannot be unloaded");
    // Finished on the spot and not queued, so code waiting for the operation does not wait
    // forever.
    operation->failed_ = true;
    operation->done_ = true;
    operation->progress_ = 1;
    return operation;
  }
  // Kept so that Advance can recognize the scene in the engine's list.
  operation->scene_ = &scene;
  engine_.UnloadScene(scene);
  pending_.push_back(operation);
  return operation;
}

std::shared_ptr<SceneOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  if (Scene* scene = GetSceneByName(name)) return UnloadSceneAsync(*scene);
  auto operation =
      std::make_shared<SceneOperation>(engine_, SceneOperation::Kind::Unload, name, LoadSceneMode::Additive);
  operation->failed_ = true;
  operation->done_ = true;
  operation->progress_ = 1;
  Log::Warning("cannot unload the scene \"" + name + "\": it is not loaded");
  return operation;
}

// Moves an operation on by one step. A load takes two turns: the first reads the file and stops at
// progress 0.5, the second builds and ends at 1. An unload stays at 0.5 until its scene has left
// the engine's list.
void SceneManager::Advance(SceneOperation& operation) {
  if (operation.kind_ == SceneOperation::Kind::Unload) {
    // The stored pointer is only compared, never followed, since the scene it names may already be
    // destroyed.
    const auto& scenes = engine_.scenes();
    const bool gone =
        std::none_of(scenes.begin(), scenes.end(), [&](const auto& s) { return s.get() == operation.scene_; });
    if (gone) {
      operation.scene_ = nullptr;
      operation.progress_ = 1;
      operation.done_ = true;
    } else {
      operation.progress_ = 0.5f;
    }
    return;
  }
  if (operation.stage_ == 0) {
    operation.document_ = ReadScene(operation.sceneName_, operation.errors_);
    if (!operation.document_) {
      LogErrors(operation.errors_);
      operation.failed_ = true;
      operation.progress_ = 1;
      operation.done_ = true;
      return;
    }
    if (operation.mode_ == LoadSceneMode::Single) UnloadOthers();  // gone at the end of this frame
    operation.stage_ = 1;
    operation.progress_ = 0.5f;
    return;
  }
  operation.scene_ = &Build(*operation.document_, operation.sceneName_, operation.mode_);
  // The caller may hold the operation for long, while the document is of no use to it after the
  // build.
  operation.document_.reset();
  operation.progress_ = 1;
  operation.done_ = true;
}

void SceneManager::AfterUpdate(Engine&) {
  // Operations started by this turn's builds (a component that loads in Awake) wait for the next turn.
  auto pending = std::move(pending_);
  // The standard does not promise that a moved-from vector is empty, so it is emptied here before
  // new operations can join.
  pending_.clear();
  for (auto& operation : pending) {
    Advance(*operation);
    // Advance may have added to pending_ already; an unfinished operation joins the end of that
    // list for the next turn.
    if (!operation->done_) pending_.push_back(operation);
  }
}

Scene* SceneManager::GetSceneByName(const std::string& name) const { return engine_.GetScene(name); }

Scene* SceneManager::activeScene() const { return engine_.activeScene(); }

// A scene on its way out is refused, and the active scene stays unchanged.
bool SceneManager::SetActiveScene(Scene& scene) {
  if (scene.isUnloading()) return false;
  engine_.SetActiveScene(scene);
  return true;
}

bool SceneManager::SetActiveScene(const std::string& name) {
  Scene* scene = GetSceneByName(name);
  return scene && SetActiveScene(*scene);
}

// A scene being unloaded can still be in the engine's list, so it is filtered out here. The scene
// of kept-alive objects is not, which is why UnloadOthers tests for it.
std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> loaded;
  for (const auto& scene : engine_.scenes()) {
    if (!scene->isUnloading()) loaded.push_back(scene.get());
  }
  return loaded;
}

}  // namespace engine

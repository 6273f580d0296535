/*
 * Loads animation controllers from JSON files in the assets folder and caches each outcome by
 * name, failures included. Get checks the name, the file and the JSON in turn and gathers what
 * goes wrong in the cache entry, which ErrorsOf reads back later. Resolve comes before it and
 * prefers an inline controller to a named one.
 */
#include "engine/anim/AnimationLibrary.h"

#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/storage/JsonText.h"

namespace engine {

std::shared_ptr<const AnimatorController> AnimationLibrary::Get(const std::string& name) {
  const AssetFolder& folder = engine_.System<Resources>().folder();
  // Names are relative to the assets root, so entries cached under another root would answer for
  // the wrong files.
  if (folder.root() != cachedRoot_) {
    cache_.clear();
    cachedRoot_ = folder.root();
  }
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.controller;
  // The entry exists before loading starts, so a failed name keeps a null controller and is
  // neither read nor logged again until the cache is cleared.
  Entry& entry = cache_[name];
  const std::string file = FileOf(name);
  auto fail = [&](const std::string& pointer, const std::string& message) {
    entry.errors.push_back(SceneError{file, pointer, message});
  };
  const auto path = AssetFolder::IsSafeRelative(name) ? folder.File(file) : std::nullopt;
  std::ifstream in;
  if (path) in.open(*path, std::ios::binary);
  if (!path) {
    fail("", "\"" + name + "\" is not the name of a file under animations/");
  } else if (!in) {
    fail("", "no such animation controller (" + path->string() + ")");
  } else {
    std::stringstream text;
    text << in.rdbuf();
    JsonTextError fault;
    if (const auto json = ParseJsonText<Json>(text.str(), fault)) {
      entry.controller = AnimatorController::FromJson(*json, name, fail);
    } else {
      fail("", "not valid JSON: " + fault.ToString());
    }
  }
  for (const auto& error : entry.errors) Log::Error(error.ToString());
  return entry.controller;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Resolve(const AnimatorControllerRef& ref) {
  if (ref.isInline()) return ref.inlineController();
  if (ref.name().empty()) return nullptr;
  return Get(ref.name());
}

const std::vector<SceneError>& AnimationLibrary::ErrorsOf(const std::string& name) const {
  static const std::vector<SceneError> none;
  auto it = cache_.find(name);
  return it == cache_.end() ? none : it->second.errors;
}

}  // namespace engine

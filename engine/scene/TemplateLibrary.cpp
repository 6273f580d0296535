/*
 * Maps template names to files under the assets folder and keeps the outcome of the first read,
 * good or bad. Get fills the cache, ErrorsOf only looks into it, and Exists asks the file system
 * without using it. The cache belongs to one assets root, and Get empties it when the root has
 * changed.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

std::optional<std::filesystem::path> TemplateLibrary::FileOf(const std::filesystem::path& assets,
                                                             const std::string& name) {
  if (!AssetFolder::IsSafeRelative(name)) return std::nullopt;
  return AssetFolder(assets).File("templates/" + name + ".json");
}

bool TemplateLibrary::Exists(const std::string& name) const {
  const auto file = FileOf(engine_.System<Resources>().folder().root(), name);
  std::error_code error;
  // The overload with an error code reports a failed lookup as false instead of throwing.
  return file && std::filesystem::is_regular_file(*file, error);
}

std::shared_ptr<const SceneDocument> TemplateLibrary::Get(const std::string& name) {
  const std::filesystem::path& root = engine_.System<Resources>().folder().root();
  if (root != cachedRoot_) {
    cache_.clear();
    cachedRoot_ = root;
  }
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.document;
  // The entry is made before the read, so a failure is remembered too: later calls return its null
  // document without reading or logging again.
  Entry& entry = cache_[name];
  const auto file = FileOf(root, name);
  if (!file) {
    entry.errors.push_back(SceneError{"templates/" + name + ".json", "", "\"" + name + "\" is not a template name"});
  } else {
    SceneLinks links;
    // Looks only for the file and does not call Get, so templates that name each other cannot
    // recurse through it.
    links.templateExists = [this](const std::string& other) { return Exists(other); };
    entry.document = SceneDocument::FromFile(*file, file->string(), SceneFileKind::Template, links, entry.errors);
  }
  for (const auto& error : entry.errors) Log::Error(error.ToString());
  return entry.document;
}

// A name that Get has not seen yields the shared empty list. Otherwise the reference points into
// the cache and ends when the cache is cleared.
const std::vector<SceneError>& TemplateLibrary::ErrorsOf(const std::string& name) const {
  static const std::vector<SceneError> none;
  auto it = cache_.find(name);
  return it == cache_.end() ? none : it->second.errors;
}

}  // namespace engine

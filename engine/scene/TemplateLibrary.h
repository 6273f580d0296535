#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/scene/SceneDocument.h"

namespace engine {

// The templates of the assets folder (templates/<name>.json), each read and checked
// once, on first use, and kept: pools instantiate the same template many times.
class TemplateLibrary : public EngineSystem {
 public:
  explicit TemplateLibrary(Engine& engine) : engine_(engine) {}

  // The checked template, or null when it is missing or bad (its errors are logged
  // the first time and kept in errorsOf).
  std::shared_ptr<const SceneDocument> Get(const std::string& name);
  // Whether the template's file exists (it is not read).
  bool Exists(const std::string& name) const;
  const std::vector<SceneError>& ErrorsOf(const std::string& name) const;
  // Forgets every template (after the files changed).
  void Clear() { cache_.clear(); }

  // The file of a template under an assets folder; nothing for a name that would leave it.
  static std::optional<std::filesystem::path> FileOf(const std::filesystem::path& assets, const std::string& name);

 private:
  struct Entry {
    std::shared_ptr<const SceneDocument> document;
    std::vector<SceneError> errors;
  };
  Engine& engine_;
  std::filesystem::path cachedRoot_;
  std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace engine

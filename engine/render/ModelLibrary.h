#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "engine/core/EngineSystem.h"
#include "engine/render/Model.h"

namespace engine {

class Engine;

// The models of the assets folder (models/<name>.glb), each read once, on first use,
// and kept: every customer of a look shares one. A missing or bad file is logged
// once, naming the file, and gives no model (renderers then draw their primitive).
class ModelLibrary : public EngineSystem {
 public:
  explicit ModelLibrary(Engine& engine) : engine_(engine) {}

  std::shared_ptr<const Model> Get(const std::string& name);
  // Why the model of that name could not be read; empty when it was or was not asked for.
  const std::string& ErrorOf(const std::string& name) const;
  void Clear() { cache_.clear(); }

  static std::string FileOf(const std::string& name) { return "models/" + name + ".glb"; }

 private:
  struct Entry {
    std::shared_ptr<const Model> model;
    std::string error;
  };
  Engine& engine_;
  std::filesystem::path cachedRoot_;
  std::map<std::string, Entry, std::less<>> cache_;
};

}  // namespace engine

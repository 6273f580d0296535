/*
 * Loads models on demand and remembers the outcome by name, good or bad. Get fills an entry with a
 * model or an error text, and ErrorOf only looks up what Get left there.
 */
#include "engine/render/ModelLibrary.h"

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace engine {

std::shared_ptr<const Model> ModelLibrary::Get(const std::string& name) {
  const AssetFolder& folder = engine_.System<Resources>().folder();
  // Entries hold for one assets root; a changed root empties the cache, so failed names are tried
  // again.
  if (folder.root() != cachedRoot_) {
    cache_.clear();
    cachedRoot_ = folder.root();
  }
  if (auto it = cache_.find(name); it != cache_.end()) return it->second.model;
  // The entry is made before loading, so a failure is kept too and isn't read or logged again.
  Entry& entry = cache_[name];
  const std::string file = FileOf(name);
  const auto path = AssetFolder::IsSafeRelative(name) ? folder.File(file) : std::nullopt;
  std::ifstream in;
  if (path) in.open(*path, std::ios::binary);
  if (!path) {
    entry.error = "\"" + name + "\" is not the name of a file under models/";
  } else if (!in) {
    entry.error = file + ": no such model (" + path->string() + ")";
  } else {
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    entry.model = Model::FromGlb(bytes, file, entry.error);
  }
  if (!entry.error.empty()) Log::Error(entry.error);
  return entry.model;
}

const std::string& ModelLibrary::ErrorOf(const std::string& name) const {
  static const std::string none;
  auto it = cache_.find(name);
  return it == cache_.end() ? none : it->second.error;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

enum class ComponentScope { ActiveAndEnabled, All };

// Every component of type T in the loaded scenes, in scene order, kept between frames:
// the tree is walked again only when the engine says that components of T came, went,
// moved or changed their active or enabled state (for a list of all of them, only
// when they came, went or moved).
template <class T>
class ComponentCache {
 public:
  explicit ComponentCache(ComponentScope scope) : scope_(scope) {}

  const std::vector<T*>& Get(const Engine& engine) {
    const bool all = scope_ == ComponentScope::All;
    const std::uint64_t version = engine.template ClassStamp<T>(classes_, !all);
    if (filled_ && version_ == version) return list_;
    list_.clear();
    for (const auto& scene : engine.scenes()) {
      if (scene->isUnloading()) continue;
      for (const auto& root : scene->roots()) {
        for (T* component : root->template GetComponentsInChildren<T>(all)) {
          if (all || component->enabled()) list_.push_back(component);
        }
      }
    }
    version_ = version;
    filled_ = true;
    return list_;
  }

 private:
  ComponentScope scope_;
  bool filled_ = false;
  std::uint64_t version_ = 0;
  std::vector<signed char> classes_;  // per type slot: 0 not known yet, 1 a T, -1 not
  std::vector<T*> list_;
};

}  // namespace engine

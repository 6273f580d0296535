/*
 * Looks the stored pointer up among the engine's scenes before handing it out, because the scene
 * may be gone by then.
 */
#include "engine/scene/SceneOperation.h"

#include "engine/core/Engine.h"

namespace engine {

Scene* SceneOperation::scene() const {
  // Null until a load has built its scene.
  if (!scene_) return nullptr;
  for (const auto& s : engine_->scenes()) {
    if (s.get() == scene_ && !s->isUnloading()) return scene_;
  }
  return nullptr;
}

}  // namespace engine

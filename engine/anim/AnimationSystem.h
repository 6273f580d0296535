#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"

namespace engine {

class Animator;
class Engine;

// Moves every enabled animator of an active object on, after the components' Update
// (engine.System<AnimationSystem>()), in the order they were enabled.
class AnimationSystem : public EngineSystem {
 public:
  explicit AnimationSystem(Engine&) {}

  void AfterUpdate(Engine& engine) override;

  const std::vector<Animator*>& animators() const { return animators_; }

  // Called by animators as they are enabled and disabled.
  void Add(Animator& animator) { animators_.push_back(&animator); }
  void Remove(Animator& animator);

 private:
  // Animators leave the list when disabled, which always happens before they are
  // destroyed, so the pointers never dangle.
  std::vector<Animator*> animators_;
  std::vector<Handle<Animator>> stepping_;  // the animators of the frame being stepped
};

}  // namespace engine

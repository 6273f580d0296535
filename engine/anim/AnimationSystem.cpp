#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"

namespace engine {

void AnimationSystem::Remove(Animator& animator) {
  auto it = std::find(animators_.begin(), animators_.end(), &animator);
  if (it != animators_.end()) animators_.erase(it);
}

void AnimationSystem::AfterUpdate(Engine& engine) {
  // Clip events may switch, create or destroy animators while the others move on.
  // The list of this frame's animators keeps its room from frame to frame.
  std::vector<Handle<Animator>>& animators = stepping_;
  animators.assign(animators_.begin(), animators_.end());
  const auto scaled = static_cast<float>(engine.time().deltaTime());
  const auto unscaled = static_cast<float>(engine.time().unscaledDeltaTime());
  for (auto& handle : animators) {
    Animator* animator = handle.get();
    if (!animator || !animator->isActiveAndEnabled()) continue;
    const float step = animator->unscaledTime() ? unscaled : scaled;
    Engine::SafeCall(*animator, "animation step", [&] { animator->Advance(step); });
  }
  animators.clear();
}

}  // namespace engine

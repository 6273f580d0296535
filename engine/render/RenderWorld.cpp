#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RenderWorld::Render(Engine& engine) {
  // An effect that stops or is switched off while the others move on leaves the list.
  std::vector<Handle<ParticleSystem>> effects(particles_.begin(), particles_.end());
  for (auto& handle : effects) {
    ParticleSystem* effect = handle.get();
    if (!effect || !effect->isActiveAndEnabled()) continue;
    const double step = effect->useUnscaledTime() ? engine.time().unscaledDeltaTime() : engine.time().deltaTime();
    Engine::SafeCall(*effect, "particle step", [&] {
      if (particlesDrawn_) {
        effect->Step(static_cast<float>(step));
      } else {
        effect->StepUndrawn(static_cast<float>(step));
      }
    });
  }
}

Camera* RenderWorld::mainCamera() const {
  Camera* first = nullptr;
  for (Camera* camera : cameras_) {
    if (!camera->isActiveAndEnabled()) continue;
    if (camera->gameObject().CompareTag("MainCamera")) return camera;
    if (!first) first = camera;
  }
  return first;
}

}  // namespace engine

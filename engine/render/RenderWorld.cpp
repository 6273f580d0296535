#include "engine/render/RenderWorld.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

void RenderWorld::Render(Engine& engine) {
  // A step moves only the effect's own particles and switches nothing on or off, so
  // the list is walked in place (by index, which stays valid should a step ever add or
  // remove an effect).
  for (std::size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* effect = particles_[i];
    if (!effect->isActiveAndEnabled()) continue;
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

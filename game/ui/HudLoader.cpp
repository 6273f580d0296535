/*
 * Builds the HUD from its template under this object when it wakes, then hands the scene's level
 * manager to the interface inside it. Without a template name or a built HUD it stops early.
 */
#include "game/ui/HudLoader.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"

namespace pizzeria {

void HudLoader::Awake() {
  if (hudTemplate.empty()) {
    engine::Log::Warning("HudLoader on " + gameObject().Path() + " names no HUD template");
    return;
  }
  // A bad template is logged by Instantiate with its file and place.
  hud_ = engine::Instantiate(engine(), hudTemplate, &gameObject());
  engine::GameObject* built = hud_.get();
  if (!built) return;
  if (LevelManager* level = levelManager.get()) {
    // Set only after Instantiate has returned, so nothing the HUD does while it is being built can
    // rely on this link.
    if (UIManager* ui = built->GetComponentInChildren<UIManager>(true)) ui->levelManager = level;
  }
}

void HudLoader::RegisterFields(engine::FieldTable<HudLoader>& t) {
  t.Field("hudTemplate", &HudLoader::hudTemplate).Field("levelManager", &HudLoader::levelManager);
}

ENGINE_REGISTER_COMPONENT(HudLoader)

}  // namespace pizzeria

#include "game/ui/ShopTravel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

namespace pizzeria {

bool ShopTravel::SceneExists(engine::Engine& engine, const std::string& sceneName) {
  return engine.System<engine::Resources>().Exists("scenes/" + sceneName + ".json");
}

// The scene controller that runs the cut scene between shops is not in this build
// yet: the request is logged once and the player stays in the shop.
void ShopTravel::Enter(const std::string& sceneName) {
  static bool logged = false;
  if (logged) return;
  logged = true;
  engine::Log::Warning("travelling to \"" + sceneName +
                       "\" needs the scene controller, which is not built yet: the player stays in this shop");
}

}  // namespace pizzeria

#include "game/ui/ShopTravel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "game/boot/SceneController.h"

namespace pizzeria {

bool ShopTravel::SceneExists(engine::Engine& engine, const std::string& sceneName) {
  return engine.System<engine::Resources>().Exists("scenes/" + sceneName + ".json");
}

// The scene controller lives in the start scene; a shop opened on its own (a test
// scene, an assets folder without a start scene) has none, and the player stays.
void ShopTravel::Enter(const std::string& sceneName) {
  if (SceneController* controller = SceneController::Instance) {
    controller->Load(sceneName, false);
    return;
  }
  static bool logged = false;
  if (logged) return;
  logged = true;
  engine::Log::Warning("travelling to \"" + sceneName + "\" needs the start scene's scene controller: the player stays in this shop");
}

}  // namespace pizzeria

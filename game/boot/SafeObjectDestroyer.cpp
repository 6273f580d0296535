#include "game/boot/SafeObjectDestroyer.h"

#include "engine/core/Engine.h"
#include "game/boot/SceneController.h"

namespace pizzeria {

SafeObjectDestroyer* SafeObjectDestroyer::_instance = nullptr;
SceneController* SafeObjectDestroyer::_sceneController = nullptr;

void SafeObjectDestroyer::Awake() { _instance = this; }

void SafeObjectDestroyer::Start() { _sceneController = SceneController::Instance; }

void SafeObjectDestroyer::DestroyObject() { engine().Destroy(gameObject()); }

void SafeObjectDestroyer::OnDestroy() {
  if (_instance == this) _instance = nullptr;
  // The controller may have gone first (the engine shutting down); ask for the live one.
  if (SceneController::Instance) SceneController::Instance->WaitToDestroyObjects(false);
}

ENGINE_REGISTER_COMPONENT(SafeObjectDestroyer)

}  // namespace pizzeria

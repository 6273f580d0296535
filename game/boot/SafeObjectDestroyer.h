#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

class SceneController;

// In every shop scene: before a shop change the scene controller destroys this
// object and waits until it is really gone, so that the shop has finished its frame
// before it is unloaded.
class SafeObjectDestroyer : public engine::Component {
 public:
  static SafeObjectDestroyer* Instance() { return _instance; }
  static SceneController* _sceneController;

  void DestroyObject();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<SafeObjectDestroyer>&) {}

 private:
  static SafeObjectDestroyer* _instance;
};

}  // namespace pizzeria

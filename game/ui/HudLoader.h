#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

class LevelManager;

// Puts a shop's HUD into its scene: at creation it builds the HUD template as its
// own child, so that a scene names the HUD instead of copying it. Place it before
// the level manager in the scene file: the HUD's interface is then the scene's
// UIManager.Instance when the level manager wakes.
class HudLoader : public engine::Component {
 public:
  // The HUD template, "hud" by default.
  engine::TemplateRef hudTemplate{"hud"};
  // Handed to the HUD's interface, which cannot name objects outside its template;
  // unset, the interface takes the scene's level manager.
  engine::Handle<LevelManager> levelManager;

  // The HUD built at creation; none when the template could not be read.
  engine::GameObject* hud() const { return hud_.get(); }

  void Awake() override;

  static void RegisterFields(engine::FieldTable<HudLoader>& t);

 private:
  engine::Handle<engine::GameObject> hud_;
};

}  // namespace pizzeria

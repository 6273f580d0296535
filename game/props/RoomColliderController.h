#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldRegistry.h"
#include "game/props/RoomType.h"
#include "game/vocabulary/UpgradeModalOptions.h"

namespace pizzeria {

class UIManager;

// The floor of an upgrade room: the player walking in opens the room's upgrade modal
// (the player's or the staff's), walking out closes it.
class RoomColliderController : public engine::Component {
 public:
  RoomType roomType = RoomType::Player;
  // Unset when the interface is built from a template: the scene's interface is taken.
  engine::Handle<UIManager> uiManager;

  engine::GameObject* upgradeModalObject() const { return upgradeModal.get(); }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<RoomColliderController>& t);

 private:
  UIManager* Interface() const;
  void Display(engine::Collider& other, bool open);

  engine::Handle<engine::GameObject> upgradeModal;
  UpgradeModalOptions _upgradeModalOptions = UpgradeModalOptions::Player;
};

}  // namespace pizzeria

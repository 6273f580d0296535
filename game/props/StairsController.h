#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// The foot of a flight of stairs: the player walking in is carried up to the top
// (the character ignores the request while it is already climbing).
class StairsController : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<StairsController>& t) {
    t.Field("_targetPosition", &StairsController::_targetPosition);
  }

 private:
  engine::Handle<engine::GameObject> _targetPosition;
};

}  // namespace pizzeria

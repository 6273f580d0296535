#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Makes a freshly placed obstacle solid only once no player or staff stands
// inside it: its own collider starts as a trigger, tries to turn solid five
// seconds after start-up and then every second, and turns solid at once when the
// last of them walks out.
class ColliderController : public engine::Component {
 public:
  int colliderControl() const { return _colliderControl; }

  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<ColliderController>& t) {
    t.Field("_colliderControl", &ColliderController::_colliderControl);
  }

 private:
  engine::Routine ColliderTriggerControl();

  engine::Handle<engine::Collider> _tableCollider;
  int _colliderControl = 0;
};

}  // namespace pizzeria

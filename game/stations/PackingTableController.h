#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/stations/StationController.h"

namespace pizzeria {

// The packing table: its worker boxes one delivered pizza every `_operationSpeed`
// seconds onto the serving stack. With no pizzas to box it asks the staff for some,
// once, through the task board.
class PackingTableController : public StationController {
 public:
  static constexpr const char* kPackingFlag = "isPackageActive";

  void Update() override;

  static void RegisterFields(engine::FieldTable<PackingTableController>& t) {
    t.Inherit<StationController>().Field("_npcAnimator", &PackingTableController::_npcAnimator);
  }

 private:
  void SetPacking(bool packing);

  engine::Handle<engine::Animator> _npcAnimator;
};

}  // namespace pizzeria

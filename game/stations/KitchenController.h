#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/stations/StationController.h"

namespace pizzeria {

// The kitchen: its oven bakes one pizza every `_operationSpeed` seconds onto the
// serving stack until the stack is full, and shows the full-stack sign with the
// last one. One oven model per oven level; exactly one is visible.
class KitchenController : public StationController {
 public:
  // Shows the oven model of that level (held inside the models there are).
  void UpgradeOven(int level) override;

  int activeOvenIndex() const { return _activeOvenIndex; }

  void Start() override;
  void Update() override;

  static void RegisterFields(engine::FieldTable<KitchenController>& t) {
    t.Inherit<StationController>().Field("_ovens", &KitchenController::_ovens);
  }

 private:
  std::vector<engine::Handle<engine::GameObject>> _ovens;
  int _activeOvenIndex = 0;
};

}  // namespace pizzeria

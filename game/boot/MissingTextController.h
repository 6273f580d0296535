#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// On a floating coin amount: its animation's last event removes it.
class MissingTextController : public engine::Component {
 public:
  void DestroySelf();

  static void RegisterFields(engine::FieldTable<MissingTextController>&) {}
};

}  // namespace pizzeria

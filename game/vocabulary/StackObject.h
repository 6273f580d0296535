#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// One item of a carried or stacked pile; its object carries the item component.
struct StackObject {
  engine::Handle<engine::GameObject> StackObjectHandler;

  static void RegisterFields(engine::FieldTable<StackObject>& t) {
    t.Field("StackObjectHandler", &StackObject::StackObjectHandler);
  }
};

}  // namespace pizzeria

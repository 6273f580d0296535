#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// An item kind with its template (the level manager's product list), or a parked
// item of that kind (its item pool).
struct AllObjects {
  pizzeria::ObjectType ObjectType = pizzeria::ObjectType::Pizza;
  engine::TemplateRef ObjectTemplate;
  // The parked item itself; pool entries only, never set in a scene.
  engine::Handle<engine::GameObject> ObjectHandler;

  static void RegisterFields(engine::FieldTable<AllObjects>& t) {
    t.Field("ObjectType", &AllObjects::ObjectType).Field("ObjectTemplate", &AllObjects::ObjectTemplate);
  }
};

}  // namespace pizzeria

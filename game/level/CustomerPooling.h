#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/CustomerType.h"

namespace pizzeria {

// A parked customer or car, with the type of request that may reuse it.
struct CustomerPooling {
  pizzeria::CustomerType CustomerType = pizzeria::CustomerType::Normal;
  engine::Handle<engine::GameObject> CustomerHandler;

  static void RegisterFields(engine::FieldTable<CustomerPooling>& t) {
    t.Field("CustomerType", &CustomerPooling::CustomerType).Field("CustomerHandler", &CustomerPooling::CustomerHandler);
  }
};

}  // namespace pizzeria

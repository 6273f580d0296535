#pragma once

#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/CustomerType.h"

namespace pizzeria {

// A customer or car template and how often it visits: a weight out of 100 among
// the templates of its type.
struct AllCustomers {
  pizzeria::CustomerType CustomerType = pizzeria::CustomerType::Normal;
  engine::TemplateRef CustomerTemplate;
  int VisitingFrequency = 0;

  static void RegisterFields(engine::FieldTable<AllCustomers>& t) {
    t.Field("CustomerType", &AllCustomers::CustomerType)
        .Field("CustomerTemplate", &AllCustomers::CustomerTemplate)
        .Field("VisitingFrequency", &AllCustomers::VisitingFrequency);
  }
};

}  // namespace pizzeria

#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/ObjectType.h"

namespace pizzeria {

// The pictures of one item kind for order bubbles.
struct ProductImages {
  ObjectType productType = ObjectType::Pizza;
  std::vector<std::string> productImageSprites;

  static void RegisterFields(engine::FieldTable<ProductImages>& t) {
    t.Field("productType", &ProductImages::productType)
        .Field("productImageSprites", &ProductImages::productImageSprites);
  }
};

}  // namespace pizzeria

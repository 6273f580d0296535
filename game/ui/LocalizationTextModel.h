#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// A label whose text comes from a localization key when the interface starts.
struct LocalizationTextModel {
  engine::Handle<engine::Text> text;
  std::string localizationKey;

  static void RegisterFields(engine::FieldTable<LocalizationTextModel>& t) {
    t.Field("text", &LocalizationTextModel::text).Field("localizationKey", &LocalizationTextModel::localizationKey);
  }
};

}  // namespace pizzeria

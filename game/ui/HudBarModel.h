#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// A bar of the head-up display: its object and its text label.
struct HudBarModel {
  engine::Handle<engine::GameObject> bar;
  engine::Handle<engine::Text> text;

  static void RegisterFields(engine::FieldTable<HudBarModel>& t) {
    t.Field("bar", &HudBarModel::bar).Field("text", &HudBarModel::text);
  }
};

}  // namespace pizzeria

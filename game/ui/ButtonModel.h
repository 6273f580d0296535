#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "game/ui/ButtonCallbackOptions.h"

namespace pizzeria {

// A row of the HUD button table: the button and what it opens.
struct ButtonModel {
  engine::Handle<engine::Button> button;
  ButtonCallbackOptions callback = ButtonCallbackOptions::SettingsModalToggle;

  static void RegisterFields(engine::FieldTable<ButtonModel>& t) {
    t.Field("button", &ButtonModel::button).Field("callback", &ButtonModel::callback);
  }
};

}  // namespace pizzeria

#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// A modal button that is shown and hidden as a whole, with its label.
struct CustomButtonModel {
  engine::Handle<engine::GameObject> buttonObject;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> buttonText;

  static void RegisterFields(engine::FieldTable<CustomButtonModel>& t) {
    t.Field("buttonObject", &CustomButtonModel::buttonObject)
        .Field("button", &CustomButtonModel::button)
        .Field("buttonText", &CustomButtonModel::buttonText);
  }
};

}  // namespace pizzeria

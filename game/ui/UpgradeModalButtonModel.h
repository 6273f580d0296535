#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// A button of an upgrade modal row. localizationText names the label's key for the
// scene's designers; no operation reads it.
struct UpgradeModalButtonModel {
  engine::Handle<engine::GameObject> buttonObject;
  engine::Handle<engine::Button> button;
  engine::Handle<engine::Text> buttonText;
  std::string localizationText;

  static void RegisterFields(engine::FieldTable<UpgradeModalButtonModel>& t) {
    t.Field("buttonObject", &UpgradeModalButtonModel::buttonObject)
        .Field("button", &UpgradeModalButtonModel::button)
        .Field("buttonText", &UpgradeModalButtonModel::buttonText)
        .Field("localizationText", &UpgradeModalButtonModel::localizationText);
  }
};

}  // namespace pizzeria

#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Text.h"
#include "game/localization/LocalizationController.h"

namespace pizzeria {

// Sits on a text label and, once the language's font has loaded, switches the
// label to that font, to the font's style of the label's own style name and to
// the language's direction.
class FontMaterialUploader : public engine::Component {
 public:
  void Awake() override;
  void Start() override;

  static void RegisterFields(engine::FieldTable<FontMaterialUploader>& t);

 private:
  engine::Routine ApplyWhenLoaded();
  void Apply();

  static engine::Handle<LocalizationController> _localizationController;
  engine::Handle<engine::Text> _textLabel;
  std::string _materialName;
};

}  // namespace pizzeria

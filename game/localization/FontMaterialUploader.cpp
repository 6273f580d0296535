/*
 * Moves a text label over to the font of the chosen language. Awake remembers the label's own
 * style name, Start applies the font at once or waits in a coroutine for the localization
 * controller to finish loading, and Apply makes the switch. The controller handle is shared by all
 * uploaders and set again by each Start.
 */
#include "game/localization/FontMaterialUploader.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace pizzeria {

engine::Handle<LocalizationController> FontMaterialUploader::_localizationController;

void FontMaterialUploader::Awake() {
  _textLabel = gameObject().GetComponent<engine::Text>();
  if (!_textLabel) {
    engine::Log::Warning(gameObject().Path() + ": FontMaterialUploader needs a text label on its object");
    return;
  }
  // Read before Apply runs, since SetMaterial replaces the label's style and the original name is
  // the key into the loaded styles.
  _materialName = _textLabel->material();
}

void FontMaterialUploader::Start() {
  _localizationController = LocalizationController::Instance;
  if (!_localizationController) {
    engine::Log::Warning(gameObject().Path() + ": no localization controller; the label keeps its font");
    return;
  }
  if (_localizationController->CompletedFontLoading()) {
    Apply();
  } else {
    StartCoroutine(ApplyWhenLoaded());
  }
}

engine::Routine FontMaterialUploader::ApplyWhenLoaded() {
  while (_localizationController && !_localizationController->CompletedFontLoading()) co_await engine::NextFrame();
  // The wait also ends when the controller goes away; Apply checks the handle again and then
  // leaves the label alone.
  Apply();
}

void FontMaterialUploader::Apply() {
  if (!_localizationController || !_textLabel) return;
  const FontDataModel& fontData = _localizationController->FontData();
  // Loading can complete without a font, so completion alone does not mean there is something to
  // apply.
  if (!fontData.FontAsset) return;
  // The style is looked up before the label is touched, so font, style and direction change
  // together or not at all.
  const auto material = fontData.FontMaterials.find(_materialName);
  if (material == fontData.FontMaterials.end()) {
    engine::Log::Warning(gameObject().Path() + ": the font " + fontData.CurrentFont() + " has no style \"" +
                         _materialName + "\"; the label keeps its font and style");
    return;
  }
  _textLabel->SetFont(fontData.FontAsset->name);
  _textLabel->SetMaterial(material->second.name);
  _textLabel->SetIsRightToLeftText(fontData.IsRightToLeft());
}

void FontMaterialUploader::RegisterFields(engine::FieldTable<FontMaterialUploader>&) {}

ENGINE_REGISTER_COMPONENT(FontMaterialUploader)

}  // namespace pizzeria

/*
 * Makes interface objects without a template. Box and Cover create a placed object, then Picture,
 * Label and Clickable add components to it, so a caller makes the object first and dresses it
 * afterwards.
 */
#include "game/ui/CodeBuiltUi.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/localization/FontMaterialUploader.h"
#include "game/localization/LocalizationController.h"

namespace pizzeria {

// With both anchors on one point the size delta is the real size, and the centre pivot makes
// `position` the way from the anchor to the box's centre. Anchor {0, 0.5}, position {85, 0} and
// width 110 put the left edge 30 inside the parent's.
engine::GameObject& CodeBuiltUi::Box(engine::GameObject& parent, const std::string& name, glm::vec2 anchor,
                                     glm::vec2 position, glm::vec2 size) {
  engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.SetAnchorMin(anchor);
  rect.SetAnchorMax(anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return object;
}

engine::GameObject& CodeBuiltUi::Cover(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& object = parent.scene().CreateGameObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // The anchors lie on opposite corners of the parent, so a size delta of zero means exactly the
  // parent's size, also when that changes.
  rect.SetAnchorMin({0, 0});
  rect.SetAnchorMax({1, 1});
  rect.SetSizeDelta({0, 0});
  return object;
}

void CodeBuiltUi::Picture(engine::GameObject& object, const std::string& sprite, engine::Color color) {
  auto& image = object.AddComponent<engine::Image>();
  image.SetSprite(sprite);
  image.SetColor(color);
}

engine::Text& CodeBuiltUi::Label(engine::GameObject& object, const std::string& text, float fontSize,
                                 engine::TextAlignment alignment, engine::Color color, const std::string& style) {
  auto& label = object.AddComponent<engine::Text>();
  label.SetText(text);
  label.SetFontSize(fontSize);
  label.SetAlignment(alignment);
  label.SetColor(color);
  label.SetMaterial(style);
  label.SetEnableWordWrapping(true);
  // The text must not catch clicks meant for what lies under it.
  label.SetRaycastTarget(false);
  // The uploader swaps in the language's font (Arabic, Japanese...) and direction.
  object.AddComponent<FontMaterialUploader>();
  return label;
}

void CodeBuiltUi::Clickable(engine::GameObject& object, std::function<void()> onClick) {
  // The button keeps the callback for as long as it exists, so whatever the callback captures has
  // to live as long or be held through a handle.
  object.AddComponent<engine::Button>().onClick().AddListener(std::move(onClick));
}

std::string CodeBuiltUi::Localized(const std::string& key) {
  std::string text;
  // A failed lookup is logged and leaves the text empty, which the last line turns into the key; a
  // missing text never stops the screen from being built.
  try {
    text = LocalizationController::LanguagePackage[key];
  } catch (const std::exception& e) {
    engine::Log::Warning("no text for \"" + key + "\": " + e.what());
  }
  // A package without the key reads "null": the key at least says what is meant.
  return text.empty() || text == "null" ? key : text;
}

}  // namespace pizzeria

/*
 * Builds a dark red note with a centred white caption on the given screen and attaches the
 * component that counts down its life. Each Show call makes a separate note.
 */
#include "game/ui/SaveProblemNote.h"

#include "engine/core/Color.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CodeBuiltUi.h"

namespace pizzeria {

SaveProblemNote& SaveProblemNote::Show(engine::GameObject& screen, const std::string& textKey) {
  engine::GameObject& note = CodeBuiltUi::Box(screen, "Save Problem Note", {0.5f, 1.0f}, {0, -460}, {900, 190});
  CodeBuiltUi::Picture(note, "", engine::Color{0.45f, 0.1f, 0.1f, 0.92f});
  engine::GameObject& caption = CodeBuiltUi::Box(note, "Caption", {0.5f, 0.5f}, {0, 0}, {840, 160});
  CodeBuiltUi::Label(caption, CodeBuiltUi::Localized(textKey), 36, engine::TextAlignment::Center,
                     engine::Color{1, 1, 1, 1});
  return note.AddComponent<SaveProblemNote>();
}

void SaveProblemNote::Update() {
  remainingSeconds -= engine().time().deltaTime();
  // The whole note object goes, caption included, not just this component.
  if (remainingSeconds <= 0) engine().Destroy(gameObject());
}

ENGINE_REGISTER_COMPONENT(SaveProblemNote)

}  // namespace pizzeria

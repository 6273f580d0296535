/*
 * Turns a release over the button into a click, dropped when the button is not interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
  if (IsInteractable()) onClick_.Invoke();
}

void Button::OnPointerUp(glm::vec2, bool over) {
  if (over) Press();
}

void Button::RegisterFields(FieldTable<Button>& t) { t.Inherit<Selectable>(); }

ENGINE_REGISTER_COMPONENT(Button)

}  // namespace engine

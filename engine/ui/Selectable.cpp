/*
 * Finds the rectangle by a component lookup on each call and registers the flag that buttons and
 * sliders inherit.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Selectable::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

void Selectable::RegisterFields(FieldTable<Selectable>& t) { t.Field("interactable", &Selectable::interactable_); }

}  // namespace engine

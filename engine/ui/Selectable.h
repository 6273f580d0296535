#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

class RectTransform;

// A screen element that answers touches (a button, a slider). The interface
// system hands it the first finger's press, its moves while held and its
// release; an element that is not interactable still catches the touch (it is
// drawn over what lies below) but does nothing with it.
class Selectable : public Component {
 public:
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  // Interactable, enabled and on an active object.
  bool IsInteractable() const { return interactable_ && isActiveAndEnabled(); }

  RectTransform* rectTransform() const;

  // Touch turns, in screen pixels. `over` says whether the release happened over
  // this element (the topmost element under the finger is this one).
  virtual void OnPointerDown(glm::vec2 /*screen*/) {}
  virtual void OnPointerDrag(glm::vec2 /*screen*/) {}
  virtual void OnPointerUp(glm::vec2 /*screen*/, bool /*over*/) {}

  static void RegisterFields(FieldTable<Selectable>& t);

 private:
  bool interactable_ = true;
};

}  // namespace engine

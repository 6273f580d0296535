#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

// A button: a finger that comes down on it and lifts over it again clicks it,
// which runs its click handlers in the order they were added.
class Button : public Selectable {
 public:
  UiEvent<>& onClick() { return onClick_; }

  // Clicks the button as a finger would: nothing when it is not interactable.
  void Press();

  void OnPointerUp(glm::vec2 screen, bool over) override;

  static void RegisterFields(FieldTable<Button>& t);

 private:
  UiEvent<> onClick_;
};

}  // namespace engine

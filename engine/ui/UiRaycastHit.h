#pragma once

namespace engine {

class GameObject;
class Selectable;

// What a touch at a screen point lands on: the topmost element that catches
// touches there, and the button or slider that answers for it (the element's own
// or its nearest ancestor's), which may be absent or not interactable.
struct UiRaycastHit {
  GameObject* object = nullptr;
  Selectable* selectable = nullptr;
  explicit operator bool() const { return object != nullptr; }
};

}  // namespace engine

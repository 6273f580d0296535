/*
 * Keeps the enabled canvases, flattens them into one back-to-front list, and turns touches into
 * calls on a Selectable. DrawList reads the list forwards and Raycast backwards, so what is drawn
 * on top is also hit first. The list is built afresh on each call, so nothing has to be
 * invalidated when the tree changes. Between frames, AfterUpdate remembers one press: the element
 * in pressed_ and the finger that started it.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FallbackTextMeasurer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

UiSystem::UiSystem(Engine& engine) : engine_(engine), measurer_(std::make_unique<FallbackTextMeasurer>()) {}

UiSystem::~UiSystem() = default;

glm::vec2 UiSystem::screenSize() const { return glm::vec2(engine_.System<DeviceFactsSystem>().facts().screenSize()); }

void UiSystem::SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer) {
  measurer_ = measurer ? std::move(measurer) : std::make_unique<FallbackTextMeasurer>();
}

void UiSystem::AddCanvas(Canvas& canvas) {
  // A canvas added again moves to the end of the list and is never in it twice; that position
  // decides ties in sortingOrder.
  RemoveCanvas(canvas);
  canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& c) { return !c || c.get() == &canvas; });
}

std::vector<Canvas*> UiSystem::canvases() const {
  std::vector<Canvas*> roots;
  for (const auto& handle : canvases_) {
    Canvas* c = handle.get();
    if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  }
  // The sort must be stable to keep the enabling order among equals: A, B, C with orders 1, 0, 0
  // come out as B, C, A.
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder() < b->sortingOrder(); });
  return roots;
}

void UiSystem::CollectElements(std::vector<Element>& out) const {
  std::vector<GameObject*> stack;
  for (Canvas* canvas : canvases()) {
    stack.push_back(&canvas->gameObject());
    while (!stack.empty()) {
      GameObject* o = stack.back();
      stack.pop_back();
      // Skipping here also skips everything below the object, since its children are never pushed.
      if (!o->activeSelf()) continue;
      if (o->GetComponent<RectTransform>()) {
        bool catches = false;
        for (Graphic* g : o->GetComponents<Graphic>()) catches |= g->enabled() && g->raycastTarget();
        for (Selectable* s : o->GetComponents<Selectable>()) catches |= s->enabled();
        out.push_back({o, catches});
      }
      const auto& children = o->children();
      // Pushed last to first because the stack pops the newest: with children A and B, A and its
      // whole subtree come out before B.
      for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
  }
}

std::vector<Graphic*> UiSystem::DrawList() const {
  std::vector<Element> elements;
  CollectElements(elements);
  std::vector<Graphic*> graphics;
  for (const Element& e : elements) {
    for (Graphic* g : e.object->GetComponents<Graphic>()) {
      if (g->enabled()) graphics.push_back(g);
    }
  }
  return graphics;
}

UiRaycastHit UiSystem::Raycast(glm::vec2 screen) const {
  std::vector<Element> elements;
  CollectElements(elements);
  for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
    if (!it->catchesTouches) continue;
    // The RectTransform needs no null check, as CollectElements lists only objects that have one.
    if (!it->object->GetComponent<RectTransform>()->ScreenRect().Contains(screen)) continue;
    UiRaycastHit hit{it->object, nullptr};
    // The touch goes to the nearest button or slider at or above the element.
    for (GameObject* o = it->object; o && !hit.selectable; o = o->parent()) {
      for (Selectable* s : o->GetComponents<Selectable>()) {
        if (s->enabled()) {
          hit.selectable = s;
          break;
        }
      }
    }
    // The search ends at the topmost element even when no Selectable was found, so a plain graphic
    // blocks the buttons behind it.
    return hit;
  }
  return {};
}

void UiSystem::ReleasePress(glm::vec2 screen, bool over) {
  Selectable* pressed = pressed_.get();
  // Cleared before the handler runs, and also when the element has stopped being interactable and
  // gets no OnPointerUp.
  pressed_.Reset();
  if (pressed && pressed->IsInteractable()) {
    Engine::SafeCall(*pressed, "OnPointerUp", [&] { pressed->OnPointerUp(screen, over); });
  }
}

void UiSystem::AfterUpdate(Engine& engine) {
  Input& input = engine.System<Input>();
  if (pressed_) {
    const Touch* touch = input.FindTouch(pressedFinger_);
    if (!touch) {
      ReleasePress({}, false);
    } else if (touch->phase == TouchPhase::Ended) {
      const UiRaycastHit hit = Raycast(touch->position);
      // Compares Selectables rather than objects, so letting go over a child graphic of the
      // pressed button still counts as over it.
      ReleasePress(touch->position, hit.selectable == pressed_.get());
    } else if (touch->phase == TouchPhase::Canceled) {
      ReleasePress(touch->position, false);
    } else if (touch->phase == TouchPhase::Moved) {
      Selectable* pressed = pressed_.get();
      if (pressed->IsInteractable()) {
        Engine::SafeCall(*pressed, "OnPointerDrag", [&] { pressed->OnPointerDrag(touch->position); });
      }
    }
    // A frame that ends a press does not start another.
    return;
  }
  if (input.touchCount() == 0) return;
  const Touch first = input.GetTouch(0);
  // Only a touch in its first frame can press: a finger that slides onto a button later does
  // nothing.
  if (first.phase != TouchPhase::Began) return;
  const UiRaycastHit hit = Raycast(first.position);
  if (!hit.selectable || !hit.selectable->IsInteractable()) return;
  pressed_ = hit.selectable;
  pressedFinger_ = first.fingerId;
  Selectable* pressed = hit.selectable;
  Engine::SafeCall(*pressed, "OnPointerDown", [&] { pressed->OnPointerDown(first.position); });
}

}  // namespace engine

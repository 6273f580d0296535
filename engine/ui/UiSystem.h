#pragma once

#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiRaycastHit.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class Graphic;
class Selectable;
class TextMeasurer;

// The screen interface of the whole run: the canvases in drawing order, hit
// testing, and the first finger's presses and releases turned into clicks and
// slider drags (after every component's update, so a click's handlers see this
// frame's state).
//
// Drawing order: canvases by sortingOrder (at equal order, the one enabled later
// on top), then each canvas depth first, a parent before its children and a
// child before its later siblings; what is drawn later lies on top and takes the
// touch. Inactive objects and disabled components are neither drawn nor hit.
class UiSystem : public EngineSystem {
 public:
  explicit UiSystem(Engine& engine);
  ~UiSystem() override;

  // The screen in pixels, as the device reports it.
  glm::vec2 screenSize() const;

  const TextMeasurer& textMeasurer() const { return *measurer_; }
  // The front end installs the real font metrics here; nullptr restores the fallback.
  void SetTextMeasurer(std::unique_ptr<TextMeasurer> measurer);

  // The root canvases, back to front.
  std::vector<Canvas*> canvases() const;
  // Every graphic to draw this frame, back to front.
  std::vector<Graphic*> DrawList() const;
  // The topmost element that catches a touch at this screen point.
  UiRaycastHit Raycast(glm::vec2 screen) const;
  bool IsOverUi(glm::vec2 screen) const { return static_cast<bool>(Raycast(screen)); }

  void AfterUpdate(Engine& engine) override;

  // Called by canvases as they are enabled and disabled.
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  struct Element {
    GameObject* object;
    bool catchesTouches;
  };
  void CollectElements(std::vector<Element>& out) const;
  void ReleasePress(glm::vec2 screen, bool over);

  Engine& engine_;
  std::vector<Handle<Canvas>> canvases_;  // in the order they were enabled
  std::unique_ptr<TextMeasurer> measurer_;
  Handle<Selectable> pressed_;
  int pressedFinger_ = 0;
};

}  // namespace engine

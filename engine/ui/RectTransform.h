#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

class Canvas;

// The rectangle of a screen element, laid out inside its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle, min and max) mark a reference
// area; sizeDelta is how much bigger than that area the element is; pivot (a
// fraction of the element) is the point that anchoredPosition places, measured
// from the pivot's spot inside the anchor area. With both anchors at one point
// the element has the size sizeDelta; with anchors (0, 0) and (1, 1) and a zero
// sizeDelta it fills its parent. offsetMin and offsetMax are the distances of the
// element's lower-left and upper-right corners from their anchors, another view of
// the same four numbers. All of these are in canvas units; the object's local
// scale (x, y) scales the element about its pivot. Rotation is drawn but ignored
// by layout and touches.
class RectTransform : public Component {
 public:
  const glm::vec2& anchorMin() const { return anchorMin_; }
  void SetAnchorMin(glm::vec2 anchor) { anchorMin_ = anchor; }
  const glm::vec2& anchorMax() const { return anchorMax_; }
  void SetAnchorMax(glm::vec2 anchor) { anchorMax_ = anchor; }
  const glm::vec2& pivot() const { return pivot_; }
  void SetPivot(glm::vec2 pivot) { pivot_ = pivot; }
  // Animation clips drive it as "anchoredPosition" (and the size as "sizeDelta").
  const glm::vec2& anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(glm::vec2 position) { anchoredPosition_ = position; }
  const glm::vec2& sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(glm::vec2 size) { sizeDelta_ = size; }
  // By value, for animation bindings.
  glm::vec2 anchoredPositionValue() const { return anchoredPosition_; }
  glm::vec2 sizeDeltaValue() const { return sizeDelta_; }

  glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }
  // Moves one corner and keeps the other where it is.
  void SetOffsetMin(glm::vec2 offset);
  void SetOffsetMax(glm::vec2 offset);

  // The element's rectangle in its own canvas units, with the pivot at the origin.
  Rect rect() const;
  // The element's rectangle on the screen, in pixels from the bottom-left corner.
  Rect ScreenRect() const;
  // Where the pivot is on the screen, in pixels; setting it moves the element there.
  glm::vec2 screenPosition() const;
  void SetScreenPosition(glm::vec2 pixels);

  // The nearest rectangle above this one; nullptr at a root.
  RectTransform* parentRect() const;
  // The root canvas this element belongs to; nullptr outside any canvas (such an
  // element is laid out against the whole screen at one pixel per unit).
  Canvas* rootCanvas() const;

  static void RegisterFields(FieldTable<RectTransform>& t);

 private:
  // How the element's local units map to the screen: screen = origin + scale * local.
  struct Frame {
    Rect local;
    glm::vec2 origin{0};
    glm::vec2 scale{1};
  };
  Frame ComputeFrame() const;
  Frame ParentFrame() const;
  glm::vec2 AnchorReference(const Rect& parent) const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 anchoredPosition_{0, 0};
  glm::vec2 sizeDelta_{100, 100};
};

}  // namespace engine

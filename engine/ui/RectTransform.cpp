/*
 * Resolves a rectangle's place on the screen by recursion: each frame is computed from the
 * parent's frame, until a root canvas or an element with no rectangle above it ends the climb. The
 * size, the screen position and the pixel setter all go through these frames. Nothing is cached,
 * so a changed anchor, scale or canvas shows in the next query, and each query costs a walk up the
 * hierarchy.
 */
#include "engine/ui/RectTransform.h"

#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Shrinks the size by the change and shifts the pivot by its share, so the two cancel out in
// offsetMax: with pivot 0.5, size 100 and position 0, moving this corner from -50 to -30 gives
// size 80 and position 10, and the other corner stays at 50.
void RectTransform::SetOffsetMin(glm::vec2 offset) {
  const glm::vec2 change = offset - offsetMin();
  sizeDelta_ -= change;
  anchoredPosition_ += change * (glm::vec2(1) - pivot_);
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
  const glm::vec2 change = offset - offsetMax();
  sizeDelta_ += change;
  anchoredPosition_ += change * pivot_;
}

RectTransform* RectTransform::parentRect() const {
  // Objects without a rectangle are passed over, so their scale plays no part in the layout.
  for (GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (auto* r = o->GetComponent<RectTransform>()) return r;
  }
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* found = nullptr;
  for (GameObject* o = &gameObject(); o; o = o->parent()) {
    // Keeps overwriting up to the top, so the outermost canvas wins over nested ones.
    if (auto* c = o->GetComponent<Canvas>()) found = c;
  }
  return found;
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
  const glm::vec2 low = parent.min() + anchorMin_ * parent.size();
  const glm::vec2 high = parent.min() + anchorMax_ * parent.size();
  // The pivot picks the point between the anchors: anchors 0 and 1 with pivot 0.25 give a quarter
  // of the way across the parent.
  return low + (high - low) * pivot_;
}

RectTransform::Frame RectTransform::ParentFrame() const {
  if (RectTransform* parent = parentRect()) return parent->ComputeFrame();
  const glm::vec2 screen = engine().System<UiSystem>().screenSize();
  return Frame{Rect{0, 0, screen.x, screen.y}, {0, 0}, {1, 1}};
}

RectTransform::Frame RectTransform::ComputeFrame() const {
  if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) {
    // A root canvas covers the screen, whatever its own numbers say.
    const glm::vec2 size = canvas->size();
    return Frame{Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y}, pivot_ * canvas->screenSize(),
                 glm::vec2(canvas->scaleFactor())};
  }
  const Frame parent = ParentFrame();
  const glm::vec2 anchorSpan = (anchorMax_ - anchorMin_) * parent.local.size();
  const glm::vec2 size = anchorSpan + sizeDelta_;
  const glm::vec2 pivotInParent = AnchorReference(parent.local) + anchoredPosition_;
  const glm::vec3 scale = transform().localScale();
  // The object's own scale stays out of the size but goes into the frame, so it multiplies down to
  // the children.
  return Frame{Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y},
               parent.origin + parent.scale * pivotInParent, parent.scale * glm::vec2(scale.x, scale.y)};
}

Rect RectTransform::rect() const { return ComputeFrame().local; }

Rect RectTransform::ScreenRect() const {
  const Frame f = ComputeFrame();
  return Rect::MinMax(f.origin + f.scale * f.local.min(), f.origin + f.scale * f.local.max());
}

glm::vec2 RectTransform::screenPosition() const { return ComputeFrame().origin; }

void RectTransform::SetScreenPosition(glm::vec2 pixels) {
  // A root canvas's frame ignores anchoredPosition, so writing it would move nothing.
  if (auto* canvas = gameObject().GetComponent<Canvas>(); canvas && canvas->isRootCanvas()) return;
  const Frame parent = ParentFrame();
  // A zero scale cannot be inverted: the division below would give infinity or NaN.
  if (parent.scale.x == 0 || parent.scale.y == 0) return;
  anchoredPosition_ = (pixels - parent.origin) / parent.scale - AnchorReference(parent.local);
}

void RectTransform::RegisterFields(FieldTable<RectTransform>& t) {
  t.Field("anchorMin", &RectTransform::anchorMin_)
      .Field("anchorMax", &RectTransform::anchorMax_)
      .Field("pivot", &RectTransform::pivot_)
      .Field("anchoredPosition", &RectTransform::anchoredPosition_)
      .Field("sizeDelta", &RectTransform::sizeDelta_);
}

ENGINE_REGISTER_COMPONENT(RectTransform)

namespace {
// Clips slide panels in and out by their anchored position and grow them by their size.
bool RegisterAnimatedVector(const char* name, glm::vec2 (RectTransform::*get)() const,
                            void (RectTransform::*set)(glm::vec2)) {
  return AnimatedPropertyRegistry::Instance().RegisterComponentProperty<RectTransform>(
      name, 2,
      [get](const RectTransform& r, float* v) {
        const glm::vec2 value = (r.*get)();
        v[0] = value.x;
        v[1] = value.y;
      },
      [set](RectTransform& r, const float* v) { (r.*set)(glm::vec2(v[0], v[1])); });
}
[[maybe_unused]] const bool animatedAnchoredPosition = RegisterAnimatedVector(
    "anchoredPosition", &RectTransform::anchoredPositionValue, &RectTransform::SetAnchoredPosition);
[[maybe_unused]] const bool animatedSizeDelta =
    RegisterAnimatedVector("sizeDelta", &RectTransform::sizeDeltaValue, &RectTransform::SetSizeDelta);
// The same position under its component's name, as clips made for a rectangle name it.
[[maybe_unused]] const bool animatedQualifiedAnchoredPosition = RegisterAnimatedVector(
    "RectTransform.anchoredPosition", &RectTransform::anchoredPositionValue, &RectTransform::SetAnchoredPosition);
}  // namespace

}  // namespace engine

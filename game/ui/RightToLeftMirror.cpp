/*
 * Flips a row of interface elements from left to right for right-to-left reading. MirrorRow goes
 * through the row's children, mirrors each one's rectangle and swaps the side its text is aligned
 * to.
 */
#include "game/ui/RightToLeftMirror.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pizzeria {
namespace {

engine::TextAlignment Mirrored(engine::TextAlignment alignment) {
  using enum engine::TextAlignment;
  switch (alignment) {
    case TopLeft: return TopRight;
    case TopRight: return TopLeft;
    case Left: return Right;
    case Right: return Left;
    case BottomLeft: return BottomRight;
    case BottomRight: return BottomLeft;
    default: return alignment;
  }
}

}  // namespace

// Anchors from 0 to 0.25 become 0.75 to 1, and a position of 20 becomes -20. Both old anchors are
// read first, since each new one needs the other; a second call undoes the first.
void RightToLeftMirror::Mirror(engine::RectTransform& rect) {
  const glm::vec2 min = rect.anchorMin();
  const glm::vec2 max = rect.anchorMax();
  rect.SetAnchorMin({1 - max.x, min.y});
  rect.SetAnchorMax({1 - min.x, max.y});
  rect.SetPivot({1 - rect.pivot().x, rect.pivot().y});
  rect.SetAnchoredPosition({-rect.anchoredPosition().x, rect.anchoredPosition().y});
}

// Reaches direct children only; the row's own rectangle and deeper levels stay as they are.
void RightToLeftMirror::MirrorRow(engine::GameObject& row) {
  for (const auto& child : row.children()) {
    if (auto* rect = child->GetComponent<engine::RectTransform>()) Mirror(*rect);
    if (auto* label = child->GetComponent<engine::Text>()) label->SetAlignment(Mirrored(label->alignment()));
  }
}

}  // namespace pizzeria

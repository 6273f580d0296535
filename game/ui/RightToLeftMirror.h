#pragma once

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace pizzeria {

// Turns a row laid out for left-to-right reading into its mirror image for Arabic
// and Hebrew: what sat at the left edge moves to the right edge, labels align the
// other way. Only the row's own children move; what they hold keeps its layout.
class RightToLeftMirror {
 public:
  static void MirrorRow(engine::GameObject& row);
  static void Mirror(engine::RectTransform& rect);
};

}  // namespace pizzeria

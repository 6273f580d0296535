#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

class RectTransform;

// Something drawn inside a screen rectangle (a picture, a text label). A graphic
// with raycastTarget set catches touches inside its rectangle, whether or not a
// button sits on it: a full-screen panel blocks what lies under it.
class Graphic : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // The rectangle on the same object; nullptr if it has none (then nothing is drawn).
  RectTransform* rectTransform() const;

  static void RegisterFields(FieldTable<Graphic>& t);

 private:
  Color color_;
  bool raycastTarget_ = true;
};

}  // namespace engine

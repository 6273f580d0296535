#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UiSystem.h"

namespace engine {

float Canvas::ScaleFor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
  if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
  // Blending in log space keeps a half-way match fair to both axes: a screen twice
  // as wide and half as tall as the reference keeps scale 1 at match 0.5.
  const float match = std::clamp(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0.0f, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

glm::vec2 Canvas::screenSize() const { return engine().System<UiSystem>().screenSize(); }

float Canvas::scaleFactor() const { return ScaleFor(screenSize(), referenceResolution_, matchWidthOrHeight_); }

glm::vec2 Canvas::size() const { return screenSize() / scaleFactor(); }

bool Canvas::isRootCanvas() const {
  for (const GameObject* o = gameObject().parent(); o; o = o->parent()) {
    if (o->GetComponent<Canvas>()) return false;
  }
  return true;
}

void Canvas::OnEnable() { engine().System<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
  // The system may already be gone while the engine shuts down.
  if (auto* ui = engine().FindSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

void Canvas::RegisterFields(FieldTable<Canvas>& t) {
  t.Field("referenceResolution", &Canvas::referenceResolution_)
      .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight_)
      .Field("sortingOrder", &Canvas::sortingOrder_);
}

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine

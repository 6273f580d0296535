#pragma once

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace pizzeria {

// Keeps the rendering resolution of very dense screens down: above 300 dots per
// inch the screen is drawn at 300 and scaled up, which looks the same and costs
// far less.
class QualityManager : public engine::Component {
 public:
  static constexpr float targetDpi = 300;

  void Awake() override;

  static void RegisterFields(engine::FieldTable<QualityManager>&) {}
};

}  // namespace pizzeria

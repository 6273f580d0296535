#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {
class GameObject;
}

namespace pizzeria {

// The small note at the top of the screen when an achievement unlocks; it removes
// itself after a few seconds.
class AchievementToast : public engine::Component {
 public:
  static constexpr double shownSeconds = 3.0;

  // A toast on `screen` (the HUD's main screen) naming the achievement whose title
  // is the language package's `titleKey`.
  static AchievementToast& Show(engine::GameObject& screen, const std::string& titleKey);

  void Update() override;

  static void RegisterFields(engine::FieldTable<AchievementToast>& t) {
    t.Field("remainingSeconds", &AchievementToast::remainingSeconds);
  }

  double remainingSeconds = shownSeconds;
};

}  // namespace pizzeria

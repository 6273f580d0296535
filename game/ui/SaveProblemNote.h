#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {
class GameObject;
}

namespace pizzeria {

// The note at the top of the screen telling the player that progress cannot be
// saved and why; it removes itself after a few seconds while the game plays on.
class SaveProblemNote : public engine::Component {
 public:
  static constexpr double shownSeconds = 6.0;

  // A note on `screen` (the HUD's main screen) with the language package's `textKey`.
  static SaveProblemNote& Show(engine::GameObject& screen, const std::string& textKey);

  void Update() override;

  static void RegisterFields(engine::FieldTable<SaveProblemNote>& t) {
    t.Field("remainingSeconds", &SaveProblemNote::remainingSeconds);
  }

  double remainingSeconds = shownSeconds;
};

}  // namespace pizzeria

#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/AchievementName.h"

namespace pizzeria {

// Sign-in to the games platform and the achievement reports. Lives for the whole
// run, across scene changes.
class SocialController : public engine::Component {
 public:
  static SocialController* Instance;

  // Reports an achievement; the callback receives the platform's success flag.
  // Without a signed-in platform nothing is reported and the callback is not
  // called, so callers report again at the next trigger. Virtual so that a
  // stand-in (tests, tools) can take the platform's place.
  virtual void AchievementHandler(AchievementName pAchievementName, double pValue, int pIncrementStep,
                                  std::function<void(bool)> pCallback);

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<SocialController>&) {}
};

}  // namespace pizzeria

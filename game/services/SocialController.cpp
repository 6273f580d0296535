#include "game/services/SocialController.h"

namespace pizzeria {

SocialController* SocialController::Instance = nullptr;

void SocialController::AchievementHandler(AchievementName /*pAchievementName*/, double /*pValue*/,
                                          int /*pIncrementStep*/, std::function<void(bool)> /*pCallback*/) {}

void SocialController::Awake() { Instance = this; }

void SocialController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

ENGINE_REGISTER_COMPONENT(SocialController)

}  // namespace pizzeria

#pragma once

#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/scene/FieldRegistry.h"
#include "game/services/AchievementModel.h"
#include "game/services/AchievementName.h"
#include "game/services/AuthenticateState.h"

namespace pizzeria {

// Sign-in to the games platform and the achievement reports. The store's games
// platform is not on this machine: the local one signs in at once (unless the
// services settings make it fail), keeps each achievement's progress in the
// preference store under "achievement.<name>" and writes every report to the event
// log. Lives for the whole run, across scene changes.
class SocialController : public engine::Component {
 public:
  static SocialController* Instance;

  // Reports an achievement; the callback receives the platform's success flag.
  // Without a signed-in platform nothing is reported and the callback is not
  // called, so callers report again at the next trigger. Virtual so that a
  // stand-in (tests, tools) can take the platform's place.
  virtual void AchievementHandler(AchievementName pAchievementName, double pValue, int pIncrementStep,
                                  std::function<void(bool)> pCallback);

  // Activates the games platform and signs in; the answer comes at once.
  void StartSocial();
  AuthenticateState IsAuthenticated() const { return _isAuthenticated; }
  // The games platform's achievements list, over the HUD; nothing while signed
  // out. True when it was shown.
  bool ShowAchievementsUI();
  // The progress kept for an achievement: 100 once an Unlock one is unlocked, the
  // steps so far for an Increment one.
  static int StoredProgress(AchievementName pAchievementName);
  static const std::map<AchievementName, AchievementModel>& AchievementList();

  void Awake() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<SocialController>&) {}

 private:
  AuthenticateState _isAuthenticated = AuthenticateState::Authenticated;
};

}  // namespace pizzeria

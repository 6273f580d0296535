#pragma once

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/nav/NavMeshQueryFilter.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Slider.h"
#include "game/money/BonusAdModel.h"
#include "game/money/BonusAdOption.h"
#include "game/money/BonusInteractionOption.h"
#include "game/money/BonusName.h"
#include "game/money/BonusRewardType.h"
#include "game/persistence/BonusFirstUseControl.h"

namespace engine {
class Collider;
}

namespace pizzeria {

class MainCharacter;

// A bonus pickup on the shop floor. The player walks onto it and lifts the finger:
// an offer opens, and the bonus (the jetpack's speed or a doubled capacity) is
// granted for a rewarded advertisement, or free on its first use when it is marked
// so. The effect lasts `expireTime` minutes, optionally with a countdown on screen;
// the pickup comes back `delayTime` minutes later. A roaming pickup, after
// `waitTimeToVanish` minutes, vanishes as soon as it is off screen and comes back
// `waitTimeToReborn` minutes later on a free walkable spot near the character.
class Bonus : public engine::Component {
 public:
  // Reappearing spots lie this far around the character; other pickups keep this far off.
  static constexpr float kSpotRange = 2;
  static constexpr float kSpotHeight = 1;
  static constexpr float kPickupSpacing = 2.22f;
  static constexpr double kScreenCheckSeconds = 0.1;
  static constexpr const char* kFreeClaimKey = "FREE";
  static constexpr const char* kClaimKey = "CLAIM";
  static constexpr const char* kNoThanksKey = "NO_THANKS";
  static constexpr const char* kBonusImageName = "BonusImage";

  // Scene values, in the designers' order.
  BonusName bonusName = BonusName::CapacityBonus;
  BonusInteractionOption bonusInteractionOption = BonusInteractionOption::Default;
  BonusRewardType bonusRewardType = BonusRewardType::IncreaseSpeed;
  BonusAdOption bonusAdOption = BonusAdOption::BonusRewarded;
  bool isTimerActive = false;
  float expireTime = 0;
  float delayTime = 0;
  bool dynamicPosition = false;
  float waitTimeToVanish = 0;
  float waitTimeToReborn = 0;
  engine::Handle<engine::GameObject> bonusChild;
  engine::Handle<engine::GameObject> templateOfTimerSlider;
  std::string bonusImage;
  std::string bonusNameLocalizationKey;
  std::string bonusDefinitionLocalizationKey;

  // The saved first-use field of each bonus name.
  static const std::map<BonusName, std::string>& BonusNameList();
  static const std::map<BonusAdOption, BonusAdModel>& BonusAdList();

  // Switches the pickup on, with what it needs from the bonus manager.
  void SetActiveBonus(MainCharacter* mainCharacter, engine::GameObject* parentOfTimers,
                      const BonusFirstUseControl& firstUseControl, engine::NavMeshQueryFilter filter,
                      const std::vector<engine::Handle<Bonus>>& bonuses);
  // Grants the bonus: from the advertisement's reward, or from the free claim.
  void GrantBonus(bool isFreeClaim);

  bool isActive = false;
  bool timerController = false;
  float elapsedTime = 0;
  float expireTimeAsSecond = 0;
  float delayTimeAsSecond = 0;
  bool firstUseControl() const { return _firstUseControl; }
  bool isEffectRunning() const { return _isEffectRunning; }
  bool isOfferWaiting() const { return _routine.IsRunning(); }
  engine::GameObject* timerSliderObject() const { return _timerSliderObject.get(); }
  // The pickup can be taken for free now.
  bool IsFree() const { return _firstUseControl && bonusInteractionOption == BonusInteractionOption::FirstUseFree; }

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<Bonus>& t);

 private:
  bool AcceptsPlayer(const engine::Collider& other) const;
  int TouchCount() const;
  void Show(bool shown);
  void RewardHandler(bool active);
  void CreateCountdown();
  void StoreFirstUse();
  bool OnScreen() const;
  bool TryReappear();
  engine::Routine OfferRoutine();
  engine::Routine ResetRoutine();
  engine::Routine VanishRoutine();
  engine::Routine ReappearRoutine(bool wait);

  bool _isPlayerStop = false;
  engine::Handle<MainCharacter> _mainCharacter;
  engine::Handle<engine::GameObject> _timerSliderObject;
  engine::Handle<engine::Slider> _timerSlider;
  engine::Handle<engine::GameObject> _parentOfTimers;
  bool _firstUseControl = false;
  float _waitTimeToVanishAsSecond = 0;
  float _waitTimeToRebornAsSecond = 0;
  engine::NavMeshQueryFilter _navMeshQueryFilter;
  std::vector<engine::Handle<Bonus>> _bonuses;
  engine::RoutineHandle _routine;
  engine::RoutineHandle _vanishRoutine;
  bool _isEffectRunning = false;
};

}  // namespace pizzeria

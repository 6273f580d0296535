/*
 * Savings grow in LateUpdate, one step per saving cycle, up to a ceiling that follows the shop's
 * progress, and are shown by a label that Start makes from a template. When the player enters the
 * trigger, an advertisement offer opens; its reward callback leads to RewardEarned, which hands
 * the whole coins to the level manager and empties the savings. Leaving the trigger resets the
 * offer. The label and the managers are held by handles and tested at each use, so saving goes on
 * without a label.
 */
#include "game/money/AtmController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "game/ads/AdCallbacks.h"
#include "game/ads/AdType.h"
#include "game/characters/FollowController.h"
#include "game/characters/HumanController.h"
#include "game/level/LevelManager.h"
#include "game/ui/UIManager.h"

namespace pizzeria {

void AtmController::Start() {
  _uiManager = UIManager::Instance;
  _levelManager = LevelManager::Instance;

  engine::GameObject* original = _overlayTemplate.get();
  engine::RectTransform* parent = _parent.get();
  if (!original || !parent) {
    engine::Log::Error("AtmController on " + gameObject().Path() +
                       ": _overlayTemplate or _parent is missing; the savings are not shown");
    return;
  }
  engine::GameObject* label = engine::Instantiate(*original, &parent->gameObject(), parent->transform().position(),
                                                  parent->transform().rotation());
  if (!label) return;
  label->SetActive(true);
  // The follower may sit on the label's own object or somewhere below it; the label itself is
  // tried first.
  FollowController* follower = label->GetComponent<FollowController>();
  if (!follower) follower = label->GetComponentInChildren<FollowController>(true);
  if (!follower) {
    engine::Log::Error("AtmController on " + gameObject().Path() +
                       ": the label made from _overlayTemplate has no FollowController");
    return;
  }
  follower->SetTarget(&transform());
  follower->SetCanvas(parent);
  follower->SetOffset(kLabelOffset);
  // Set only once the follower has its target, canvas and offset; until then label() returns null
  // and ShowSavings does nothing.
  _followController = follower;
  // Shows the starting amount at once, so the label does not keep the template's content until the
  // first cycle ends.
  ShowSavings();
}

engine::GameObject* AtmController::label() const {
  FollowController* follower = _followController.get();
  return follower ? &follower->gameObject() : nullptr;
}

void AtmController::LateUpdate() {
  _elapsedTime += static_cast<float>(time().smoothDeltaTime());
  if (_savingCycle > _elapsedTime) return;
  // The time beyond the cycle is dropped, not carried over: with a cycle of 1 and frames of 0.3
  // seconds, a step comes after four frames, at 1.2 seconds.
  _elapsedTime = 0;
  const float progress = Progress();
  // A negative ceiling (a bad scene value) saves nothing rather than breaking the clamp.
  const float ceiling = std::max(0.0f, progress * _maxSaving);
  // With progress 0.5, a count of 10 and a maximum of 100, each cycle adds 5 until the savings
  // reach 50. If progress falls, savings above the new ceiling are cut down to it.
  _savedMoney = std::clamp(_savedMoney + progress * _savingCountPerCycle, 0.0f, ceiling);
  ShowSavings();
}

void AtmController::OnTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  UIManager* ui = Interface();
  if (!ui) return;
  AdCallbacks callbacks;
  // The advertisement may end after the shop is gone: the reward then finds no ATM.
  engine::Handle<AtmController> atm = this;
  callbacks.OnUserRewardEarnedCallback = [atm](const AdReward&) {
    if (AtmController* target = atm.get()) target->RewardEarned();
  };
  ui->AdModalHandler(_modalSprite, kTitleKey, kDefinitionKey, AdType::Rewarded, kAdName, std::move(callbacks), {}, {},
                     kClaimKey, kNoThanksKey);
}

void AtmController::OnTriggerExit(engine::Collider& other) {
  if (!other.gameObject().CompareTag(HumanController::kPlayerTag)) return;
  if (UIManager* ui = Interface()) ui->ResetAdModal();
}

void AtmController::RewardEarned() {
  if (LevelManager* level = _levelManager.get()) {
    // The cast drops the fraction: savings of 12.7 pay 12 coins, and the remaining 0.7 is lost
    // when the savings are reset below.
    level->UpdatePlayerCoin(static_cast<int>(_savedMoney), PlayerCoinUpdateOption::Add, false);
  } else {
    // Nothing can take the coins: the savings stay for a later offer.
    engine::Log::Warning("AtmController on " + gameObject().Path() + ": no level manager took the savings");
    return;
  }
  _savedMoney = 0;
  ShowSavings();
}

float AtmController::Progress() const {
  const LevelManager* level = _levelManager.get();
  return level ? level->GetProgress() : 0;
}

UIManager* AtmController::Interface() const {
  // The manager taken in Start comes first; the static instance serves while the handle is empty,
  // as it is before Start has run.
  if (UIManager* taken = _uiManager.get()) return taken;
  return UIManager::Instance;
}

void AtmController::ShowSavings() {
  // Truncates in the same way as the payout, so the label shows the number of coins RewardEarned
  // would hand over.
  if (FollowController* follower = _followController.get()) follower->OrderOrganize(static_cast<int>(_savedMoney));
}

void AtmController::RegisterFields(engine::FieldTable<AtmController>& t) {
  t.Field("_modalSprite", &AtmController::_modalSprite)
      .Field("_savingCountPerCycle", &AtmController::_savingCountPerCycle)
      .Field("_savingCycle", &AtmController::_savingCycle)
      .Field("_maxSaving", &AtmController::_maxSaving)
      .Field("_overlayTemplate", &AtmController::_overlayTemplate)
      .Field("_parent", &AtmController::_parent);
}

ENGINE_REGISTER_COMPONENT(AtmController)

}  // namespace pizzeria

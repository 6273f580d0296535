/*
 * Sells a station's levels to a player standing on the pad, from the saved record through to the
 * hooks that change the station. Start loads the record and puts the next level on sale. A visit
 * then runs from OnTriggerEnter through the countdown in FixedUpdate to Pay, which OnTriggerStay
 * calls once payment has started. During a visit the coins are only counted; FinalizeTransfer
 * takes them when the visit ends by leaving, running out of money or completing the level. Those
 * three endings share the payment fields, so the amount owed has to be set before FinalizeTransfer
 * and is cleared by it.
 */
#include "game/stations/UpgradeManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/core/IntRange.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Instantiate.h"
#include "game/audio/AudioController.h"
#include "game/audio/Haptics.h"
#include "game/characters/MainCharacter.h"
#include "game/level/LevelManager.h"
#include "game/persistence/DatabaseController.h"
#include "game/stations/StationController.h"
#include "game/stations/StationPop.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

constexpr const char* kPlayerTag = "PlayerTag";
constexpr const char* kOpenTrigger = "OpenAnimation";

// Coin sums are worked out in long long, where int operands cannot overflow, and pass through this
// before being stored as int.
constexpr auto ClampToInt = engine::IntRange::Clamp;

void PlayEffect(SoundEffectName name) {
  if (AudioController* audio = AudioController::Instance) audio->PlayEffect(name, SoundEffectOption::Default);
}

}  // namespace

ENGINE_REGISTER_COMPONENT(UpgradeManager)

void UpgradeManager::RegisterFields(engine::FieldTable<UpgradeManager>& t) {
  // The handles missing from this table, to the level manager, station controller, countdown
  // slider and player, are looked up at run time in Start and OnTriggerEnter.
  t.Field("_fill", &UpgradeManager::_fill)
      .Field("_alias", &UpgradeManager::_alias)
      .Field("_priceText", &UpgradeManager::_priceText)
      .Field("_stationHandler", &UpgradeManager::_stationHandler)
      .Field("_isTableBugfixActive", &UpgradeManager::_isTableBugfixActive)
      .Field("_animator", &UpgradeManager::_animator)
      .Field("_icons", &UpgradeManager::_icons)
      .Field("_levels", &UpgradeManager::_levels)
      .Field("_elapsedTimeOnPad", &UpgradeManager::_elapsedTimeOnPad)
      .Field("_paidCost", &UpgradeManager::_paidCost)
      .Field("_upgradeCost", &UpgradeManager::_upgradeCost)
      .Field("_currentLevel", &UpgradeManager::_currentLevel)
      .Field("_isEnterCollider", &UpgradeManager::_isEnterCollider)
      .Field("_cooldownElapsedTime", &UpgradeManager::_cooldownElapsedTime)
      .Field("_noMoreMoneyAlertPlayed", &UpgradeManager::_noMoreMoneyAlertPlayed)
      .Field("_cooldownAnimationStatus", &UpgradeManager::_cooldownAnimationStatus)
      .Field("_paymentStartAt", &UpgradeManager::_paymentStartAt)
      .Field("_activePaymentHandler", &UpgradeManager::_activePaymentHandler)
      .Field("_addedIcons", &UpgradeManager::_addedIcons);
}

int UpgradeManager::RemainingPrice() const {
  // A record may hold more than the price, for example 120 paid towards 100; the label then shows
  // 0, not -20.
  return ClampToInt(std::max<long long>(0, static_cast<long long>(_upgradeCost) - _paidCost));
}

bool UpgradeManager::IsOnSale() const { return gameObject().activeInHierarchy() && !IsAllBought(); }

// The guided pad is recognised by its transform being the CenterOfStation of the current station.
// While the lock is on and no station is guided, centre is null and every pad counts as locked.
// The fallback to Instance covers calls made before Start has filled the handle.
bool UpgradeManager::IsLocked() const {
  const LevelManager* level = _levelManager.get();
  if (!level) level = LevelManager::Instance;
  if (!level || !level->LockOtherUpgrades) return false;
  const StationModel* guided = level->CurrentStation;
  const engine::Transform* centre = guided ? guided->CenterOfStation.get() : nullptr;
  return centre != &transform();
}

bool UpgradeManager::IsPlayer(const engine::Collider& other) { return other.gameObject().CompareTag(kPlayerTag); }

// ---- start ----

void UpgradeManager::Start() {
  _levelManager = LevelManager::Instance;
  if (!_levelManager) {
    engine::Log::Error("Upgrade pad " + gameObject().Path() + " (\"" + _alias +
                       "\") found no level manager; it sells nothing");
    // The handle stays empty, and OnTriggerEnter turns visits away because of it.
    return;
  }
  if (_alias.empty()) {
    // Nothing bought here could be kept: such a pad only lends its levels to its station.
    engine::Log::Warning("Upgrade pad " + gameObject().Path() + " has no _alias; it sells nothing");
    return;
  }
  ReadRecord();
  // This comes before the sold-out check because a pad with nothing left to sell must still open
  // its station before it hides.
  if (_currentLevel > 0) UnlockStation();
  if (IsAllBought()) {
    gameObject().SetActive(false);
    return;
  }
  // The index is valid here: ReadRecord has raised negative levels to 0 and the check above has
  // returned for levels past the end.
  _upgradeCost = _levels[static_cast<std::size_t>(_currentLevel)].UpgradePrice;
  UpdatePriceAndFill();
  OrganizeIcons();
  if (engine::GameObject* station = _stationHandler.get()) {
    _stationControllerHandler = station->GetComponent<StationController>();
  }
  if (engine::GameObject* countdown = _levelManager->cooldownUIElement()) {
    _cooldownSlider = countdown->GetComponentInChildren<engine::Slider>(true);
  }
}

// A level above the list size is left as it is, since IsAllBought treats it as sold out: level 5
// of a list of 3 simply hides the pad.
void UpgradeManager::ReadRecord() {
  const UpgradableObject record = _levelManager->GetUpgradableObjectData(_alias);
  _currentLevel = record.level;
  _paidCost = record.paidCost;
  // A damaged record must not index outside the level list or pay back coins.
  const std::string where = "The save file's upgrade pad \"" + _alias + "\" of the shop \"" +
                            _levelManager->currentLevel + "\" (" + DatabaseController::filePath().string() + ")";
  if (_currentLevel < 0) {
    engine::Log::Error(where + " has level " + std::to_string(_currentLevel) + "; it is sold from its first level");
    _currentLevel = 0;
  }
  if (_paidCost < 0) {
    engine::Log::Error(where + " has paidCost " + std::to_string(_paidCost) + "; it counts as nothing paid");
    _paidCost = 0;
  }
}

void UpgradeManager::UnlockStation() {
  if (_isTableBugfixActive) {
    if (engine::Animator* animator = _animator.get()) animator->SetTrigger(kOpenTrigger);
  } else if (engine::GameObject* station = _stationHandler.get()) {
    station->SetActive(true);
  }
}

void UpgradeManager::Celebrate(bool built) {
  // What the player sees of a purchase: the station pops up when it is built, and every
  // level bought bursts at the station.
  engine::GameObject* station = _stationHandler.get();
  // LevelUp calls this after its entries are applied, so a station that was just activated passes
  // this check.
  if (!station || !station->activeInHierarchy()) return;
  if (built) StationPop::Play(*station);
  if (StationController* controller = _stationControllerHandler.get()) controller->PlayUpgradeEffect();
}

void UpgradeManager::UpdatePriceAndFill() {
  if (engine::TextMesh* label = _priceText.get()) label->SetText(UIManager::FormatCoinCount(RemainingPrice()));
  if (engine::GameObject* fill = _fill.get()) {
    // Once all levels are bought _currentLevel is past the end of the list, so the price must not
    // be read from it.
    const int price = IsAllBought() ? 0 : _levels[static_cast<std::size_t>(_currentLevel)].UpgradePrice;
    // A free level shows a full bar instead of dividing by zero.
    const float share = price > 0 ? static_cast<float>(static_cast<double>(_paidCost) / price) : 1.0f;
    glm::vec3 scale = fill->transform().localScale();
    scale.x = share;
    fill->transform().SetLocalScale(scale);
  }
}

void UpgradeManager::OrganizeIcons() {
  // The old copies belong to the previous level. They are removed before the sold-out return, so
  // calling this after the last purchase just clears the pad.
  for (const auto& icon : _addedIcons) {
    if (engine::GameObject* shown = icon.get()) engine().Destroy(*shown);
  }
  _addedIcons.clear();
  if (IsAllBought()) return;
  const float padHeight = transform().position().y;
  int a = 0;
  for (const Upgrades& entry : _levels[static_cast<std::size_t>(_currentLevel)].upgrades) {
    for (const UpgradeParameterIcons& icon : _icons) {
      if (icon.Parameter != entry.UpgradeParameter || icon.IconObject.empty()) continue;
      engine::GameObject* copy =
          engine::Instantiate(engine(), icon.IconObject, &gameObject(), transform().position(), transform().rotation());
      if (!copy) continue;
      _addedIcons.emplace_back(copy);
      engine::Transform& pose = copy->transform();
      // Icons run in a row from the pad's edge, spaced by ten times their own scale. With a scale
      // of 0.2 the x positions are -3, -1 and 1. The counter rises only for copies actually
      // placed, so entries without an icon leave no gap.
      pose.SetLocalPosition(
          {pose.localScale().x * 10.0f * static_cast<float>(a) - _areaSize / 2, padHeight + 0.3f, -_areaSize / 2});
      pose.SetLocalEulerAngles({0, 90, 0});
      ++a;
    }
  }
}

// ---- a visit ----

void UpgradeManager::OnTriggerEnter(engine::Collider& other) {
  if (!IsPlayer(other) || !_levelManager || _alias.empty() || IsAllBought() || IsLocked()) return;
  _noMoreMoneyAlertPlayed = false;
  _cooldownAnimationStatus = true;
  _cooldownElapsedTime = 0;
  if (engine::Slider* slider = _cooldownSlider.get()) slider->SetNormalizedValue(0);
  ShowCountdown(true);
  // The collider that touched the pad may sit on a child of the character, so the search goes up
  // through the parents.
  _playerHandler = other.gameObject().GetComponentInParent<MainCharacter>();
  // A free level (price 0) is paid at the first step.
  _elapsedTimeOnPad = _upgradeCost > 0 ? static_cast<float>(static_cast<double>(_paidCost) / _upgradeCost) : 1.0f;
  // The baseline of this visit: coins up to here were taken earlier, and only what goes beyond it
  // is owed.
  _paymentStartAt = _paidCost;
  _activePaymentHandler = 0;
}

// The countdown and the payment never overlap: StartPayment clears the flag tested here and sets
// the one OnTriggerStay waits for.
void UpgradeManager::FixedUpdate() {
  if (!_cooldownAnimationStatus) return;
  if (_cooldownElapsedTime > kCountdownSeconds) {
    StartPayment();
    return;
  }
  if (engine::Slider* slider = _cooldownSlider.get()) {
    slider->SetNormalizedValue(std::clamp(2.0f * _cooldownElapsedTime, 0.0f, 1.0f));
  }
  _cooldownElapsedTime += static_cast<float>(time().fixedDeltaTime());
}

void UpgradeManager::StartPayment() {
  _isEnterCollider = true;
  _cooldownAnimationStatus = false;
  ShowCountdown(false);
  if (MainCharacter* player = _playerHandler.get()) player->StartMoneyAnimation(transform());
  // A player without coins gets no drop sound; Pay ends such a visit as soon as a coin is owed.
  if (_levelManager && _levelManager->PlayerCoin() >= 1) {
    PlayEffect(SoundEffectName::MoneyDrop);
    Haptics::Decrease();
  }
}

void UpgradeManager::OnTriggerStay(engine::Collider& other) {
  if (!_isEnterCollider || !IsPlayer(other)) return;
  Pay(static_cast<float>(time().fixedDeltaTime()));
}

// Elapsed time doubles as the share of the price paid, because a full price takes one second. With
// a price of 100 and 30 already paid, the visit starts at 0.3; a step of 0.02 makes it 0.32, so
// the bar shows 32 and 2 coins are owed.
void UpgradeManager::Pay(float stepSeconds) {
  if (!_levelManager) return;
  _elapsedTimeOnPad += stepSeconds;
  const long long coins = _levelManager->PlayerCoin();
  const long long cost = _upgradeCost;
  const long long start = _paymentStartAt;
  if (_elapsedTimeOnPad + kStepTolerance >= _animationDuration) {
    // Only the rest of the price is owed, 70 in a visit that starts at 30 of 100. A free or
    // overpaid level owes 0, so it is bought even by a player with no coins.
    const long long owed = std::max<long long>(0, cost - start);
    _activePaymentHandler = ClampToInt(owed);
    if (coins >= owed) {
      LevelUp();
    } else {
      NoMoreMoney();
    }
    return;
  }
  const double share = std::clamp(static_cast<double>(_elapsedTimeOnPad) + kStepTolerance, 0.0, 1.0);
  // The tolerance in the share matters because of the truncation: a float just under 0.32 would
  // otherwise give 31 of 100 instead of 32.
  _paidCost = ClampToInt(static_cast<long long>(std::trunc(share * static_cast<double>(cost))));
  _activePaymentHandler = ClampToInt(std::clamp<long long>(_paidCost - start, 0, std::max<long long>(0, cost - start)));
  UpdatePriceAndFill();
  if (_activePaymentHandler > coins) NoMoreMoney();
}

// Ends the visit with all the player's coins spent. With 25 coins and 30 of 100 already paid, the
// step that reaches 56 owes 26, one too many; the payment is set back to 25 and the paid part to
// 55. Both must be set before EndOfInteraction, which takes the one and saves the other.
void UpgradeManager::NoMoreMoney() {
  const int coins = _levelManager ? _levelManager->PlayerCoin() : 0;
  _activePaymentHandler = coins;
  _paidCost = ClampToInt(static_cast<long long>(coins) + _paymentStartAt);
  // With no coins the paid part equals the visit's starting value, so there is nothing new to
  // save.
  EndOfInteraction(coins == 0);
  UpdatePriceAndFill();
  if (!_noMoreMoneyAlertPlayed) {
    Haptics::Nope();
    _noMoreMoneyAlertPlayed = true;
  }
}

void UpgradeManager::LevelUp() {
  // Kept from before the increment, because the entries to apply belong to the level just paid
  // for, not to the next one.
  const std::size_t bought = static_cast<std::size_t>(_currentLevel);
  {
    // The coins taken and the new level reach the disk as one change, before the
    // station and the phases react.
    DatabaseController::ChangeScope oneChange;
    // Takes the amount Pay stored as owed. It also ends the payment, so the next level is not paid
    // for until the player enters the pad again.
    FinalizeTransfer();
    _paidCost = 0;
    _paymentStartAt = 0;
    _currentLevel += 1;
    SaveRecord();
  }
  PlayEffect(SoundEffectName::MoneyDropUpgrade);
  const std::vector<Upgrades> entries = _levels[bought].upgrades;  // the hooks may change the scene
  bool built = false;
  for (const Upgrades& entry : entries) {
    // The pad opens the station itself; other entries go to the station's controller and have no
    // effect when there is none.
    if (entry.UpgradeParameter == UpgradeParameters::Unlock) {
      UnlockStation();
      built = true;
      if (LevelManager* level = _levelManager.get()) level->StationUnlocked();
    } else if (StationController* station = _stationControllerHandler.get()) {
      station->ApplyUpgrade(entry);
    }
  }
  Celebrate(built);
  if (IsAllBought()) {
    OrganizeIcons();
    gameObject().SetActive(false);
    return;
  }
  // The label reads _upgradeCost, so the new price has to be in place before the refresh.
  _upgradeCost = _levels[static_cast<std::size_t>(_currentLevel)].UpgradePrice;
  UpdatePriceAndFill();
  OrganizeIcons();
}

void UpgradeManager::OnTriggerExit(engine::Collider& other) {
  if (!IsPlayer(other)) return;
  // A locked pad ignores the player, but a visit that began before the lock came on
  // still ends: its coins are taken and its part paid is saved.
  if (IsLocked() && !IsVisitRunning()) return;
  // Leaving at 50 of 100 after starting at 30 takes 20 coins and saves 50. If the visit already
  // ended on the pad, the amount owed is 0 and nothing is charged twice.
  EndOfInteraction(false);
}

void UpgradeManager::EndOfInteraction(bool isPaymentZero) {
  // The coins paid and the pad's record reach the disk together.
  DatabaseController::ChangeScope oneChange;
  FinalizeTransfer();
  if (!isPaymentZero) SaveRecord();
}

// Also runs for a visit that ends during the countdown, when no payment was started and nothing is
// owed.
void UpgradeManager::FinalizeTransfer() {
  _isEnterCollider = false;
  _cooldownAnimationStatus = false;
  ShowCountdown(false);
  if (MainCharacter* player = _playerHandler.get()) player->StopMoneyAnimation();
  _elapsedTimeOnPad = 0;
  if (_activePaymentHandler > 0) {
    if (LevelManager* level = _levelManager.get()) {
      level->UpdatePlayerCoin(_activePaymentHandler, PlayerCoinUpdateOption::Extract, false);
    }
  }
  // Clearing the amount makes a second call harmless, as when the player walks off after running
  // out of money.
  _activePaymentHandler = 0;
}

void UpgradeManager::SaveRecord() {
  if (LevelManager* level = _levelManager.get())
    level->SetUpgradableObjectData(UpgradableObject{_currentLevel, _paidCost}, _alias);
}

void UpgradeManager::ShowCountdown(bool shown) {
  LevelManager* level = _levelManager.get();
  engine::GameObject* countdown = level ? level->cooldownUIElement() : nullptr;
  // The countdown element comes from the level manager rather than the pad, and it is switched
  // only when its state differs.
  if (countdown && countdown->activeSelf() != shown) countdown->SetActive(shown);
}

}  // namespace pizzeria

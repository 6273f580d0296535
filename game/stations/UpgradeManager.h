#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Slider.h"
#include "game/stations/Levels.h"
#include "game/stations/UpgradeParameterIcons.h"

namespace pizzeria {

class LevelManager;
class MainCharacter;
class StationController;

// The upgrade pad of a station: it sells the station's levels in order. While the
// player stands on it, after a short countdown, it draws one whole price a second
// into the level on sale; the coins are taken once, when the visit ends. A bought
// level is applied to the station and saved, and the next level goes on sale. A
// part paid stays paid, also across restarts. The station reads the level list to
// re-apply the levels bought before the shop was entered.
class UpgradeManager : public engine::Component {
 public:
  // Seconds of standing that pay one whole price.
  static constexpr float _animationDuration = 1.0f;
  // The width of the pad that the icons are laid out across.
  static constexpr float _areaSize = 6.0f;
  // Seconds on the pad before the payment starts; the countdown slider is full after half a second.
  static constexpr float kCountdownSeconds = 0.65f;
  // Sums of 0.02 s steps fall just short of their total in floats: fifty steps are one second.
  static constexpr float kStepTolerance = 1e-5f;

  const std::vector<Levels>& levels() const { return _levels; }
  const std::string& alias() const { return _alias; }
  // The index of the level on sale, which is also the number of levels bought.
  int currentLevel() const { return _currentLevel; }
  // The price of the level on sale and the coins paid towards it (during a visit,
  // the part the bar shows, not yet taken from the player).
  int upgradeCost() const { return _upgradeCost; }
  int paidCost() const { return _paidCost; }
  // What the price label shows: the price less the part paid, never below 0.
  int RemainingPrice() const;
  bool IsAllBought() const { return _currentLevel >= static_cast<int>(_levels.size()); }
  // A level is on sale and the pad is in the scene (not yet unlocked pads are inactive).
  bool IsOnSale() const;
  // The tutorial keeps every pad but the guided one from reacting to the player.
  bool IsLocked() const;
  bool isCountingDown() const { return _cooldownAnimationStatus; }
  bool isPaying() const { return _isEnterCollider; }
  float elapsedTimeOnPad() const { return _elapsedTimeOnPad; }
  // Coins owed for the visit so far; taken when the visit ends.
  int owedCoins() const { return _activePaymentHandler; }
  bool noMoreMoneyAlertPlayed() const { return _noMoreMoneyAlertPlayed; }
  engine::GameObject* stationHandler() const { return _stationHandler.get(); }
  const std::vector<engine::Handle<engine::GameObject>>& addedIcons() const { return _addedIcons; }

  void Start() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<UpgradeManager>& t);

 private:
  static bool IsPlayer(const engine::Collider& other);
  bool IsVisitRunning() const { return _cooldownAnimationStatus || _isEnterCollider; }
  void ReadRecord();
  void UnlockStation();
  // The pop and burst that show a level bought; `built`: the level opened the station.
  void Celebrate(bool built);
  void UpdatePriceAndFill();
  void OrganizeIcons();
  void ShowCountdown(bool shown);
  void StartPayment();
  void Pay(float stepSeconds);
  void LevelUp();
  void NoMoreMoney();
  void EndOfInteraction(bool isPaymentZero);
  void FinalizeTransfer();
  void SaveRecord();

  engine::Handle<engine::GameObject> _fill;
  // Key of the pad's saved record in the shop's save data.
  std::string _alias;
  engine::Handle<engine::TextMesh> _priceText;
  engine::Handle<engine::GameObject> _stationHandler;
  // Some stations (tables) are unlocked by their opening animation instead of being activated.
  bool _isTableBugfixActive = false;
  engine::Handle<engine::Animator> _animator;
  std::vector<UpgradeParameterIcons> _icons;
  std::vector<Levels> _levels;
  float _elapsedTimeOnPad = 0;
  int _paidCost = 0;
  int _upgradeCost = 0;
  int _currentLevel = 0;
  bool _isEnterCollider = false;
  engine::Handle<StationController> _stationControllerHandler;
  engine::Handle<LevelManager> _levelManager;
  float _cooldownElapsedTime = 0;
  bool _noMoreMoneyAlertPlayed = false;
  bool _cooldownAnimationStatus = false;
  engine::Handle<engine::Slider> _cooldownSlider;
  engine::Handle<MainCharacter> _playerHandler;
  int _paymentStartAt = 0;
  int _activePaymentHandler = 0;
  std::vector<engine::Handle<engine::GameObject>> _addedIcons;
};

}  // namespace pizzeria

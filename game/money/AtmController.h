#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
class Collider;
}

namespace pizzeria {

class FollowController;
class LevelManager;
class UIManager;

// The ATM: it saves money over time in proportion to the shop's progress and pays
// the savings out when the player, standing at it, accepts a rewarded
// advertisement. A label over the ATM shows the savings. The savings live only in
// memory and start from 0 with every load of the shop.
class AtmController : public engine::Component {
 public:
  // The offer's texts and placement.
  static constexpr const char* kTitleKey = "ATM";
  static constexpr const char* kDefinitionKey = "ATM_DEFINITION";
  static constexpr const char* kAdName = "Bonus-Rewarded";
  static constexpr const char* kClaimKey = "CLAIM";
  static constexpr const char* kNoThanksKey = "NO_THANKS";
  // Screen units between the ATM's point on screen and its label.
  static constexpr float kLabelOffset = 382;

  float savedMoney() const { return _savedMoney; }
  // The amount label made at start-up (none before, or without a template).
  engine::GameObject* label() const;

  // Pays the savings (whole coins) and starts saving from 0 again.
  void RewardEarned();

  void Start() override;
  void LateUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  static void RegisterFields(engine::FieldTable<AtmController>& t);

 protected:
  // The shop's progress, 0 to 1, read at every saving cycle. Virtual so that a
  // stand-in (tests, balancing tools) can fix it.
  virtual float Progress() const;

 private:
  UIManager* Interface() const;
  void ShowSavings();

  std::string _modalSprite;
  float _savingCountPerCycle = 0;
  float _savingCycle = 1;
  float _maxSaving = 0;
  engine::Handle<engine::GameObject> _overlayTemplate;
  engine::Handle<engine::RectTransform> _parent;
  engine::Handle<UIManager> _uiManager;
  engine::Handle<LevelManager> _levelManager;
  engine::Handle<FollowController> _followController;
  float _savedMoney = 0;
  float _elapsedTime = 0;
};

}  // namespace pizzeria

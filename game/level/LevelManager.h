#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/scene/FieldRegistry.h"
#include "game/level/CustomerPool.h"
#include "game/level/ItemPool.h"
#include "game/level/PlayerCoins.h"
#include "game/persistence/GameData.h"
#include "game/persistence/LevelModel.h"
#include "game/persistence/UpgradableObject.h"
#include "game/vocabulary/AllCustomers.h"
#include "game/vocabulary/AllObjects.h"
#include "game/vocabulary/CustomerType.h"
#include "game/vocabulary/FeatureUpgradeModel.h"
#include "game/vocabulary/LevelOptions.h"
#include "game/vocabulary/ObjectType.h"
#include "game/vocabulary/PhaseModel.h"
#include "game/vocabulary/PlayerCoinUpdateOption.h"
#include "game/vocabulary/StationModel.h"
#include "game/vocabulary/TutorialCheckTarget.h"
#include "game/vocabulary/TutorialOptions.h"
#include "game/vocabulary/UpgradeModalOptions.h"
#include "game/vocabulary/UpgradePaymentType.h"

namespace pizzeria {

class CameraController;
class MainCharacter;
class NavigationController;
class UIManager;
class WaiterController;

// The hub of one shop scene: it loads the shop's saved record, owns the player's
// coins, hands out items, customers and cars from pools so that they are reused
// instead of destroyed, forces a VIP customer at fixed intervals and gives the
// upgrade pads their saved data.
class LevelManager : public engine::Component {
 public:
  // The level manager of the shop being played; none outside a shop.
  static LevelManager* Instance;
  // The level key of every shop.
  static const std::map<LevelOptions, std::string> levels;

  // The shop of this scene, and the shop it unlocks.
  LevelOptions level = LevelOptions::Level1;
  LevelOptions nextLevel = LevelOptions::Level1;
  // Celebration effects and the in-world guidance arrow.
  engine::Handle<engine::GameObject> leftConfetti;
  engine::Handle<engine::GameObject> rightConfetti;
  engine::Handle<engine::GameObject> tutorialArrow;
  // The camera, which the celebration moves, and the character's animation controller.
  engine::Handle<CameraController> cameraController;
  engine::Handle<engine::Animator> mainPlayerAnimator;
  // The design table of the player's and the staff's features.
  std::vector<FeatureUpgradeModel> featuresUpgradeLevelDesign;
  // One template per item kind, and the customer and car templates with their
  // visiting frequencies.
  std::vector<AllObjects> AllProductsList;
  std::vector<AllCustomers> AllCustomersList;
  std::vector<AllCustomers> AllCarCustomersList;
  // The shop's level key, "level-1" to "level-4"; set at creation.
  std::string currentLevel;
  // The watched item kind of every guided step.
  const std::map<TutorialOptions, ObjectType> tutorialTargetObjects = {
      {TutorialOptions::GetMoney, ObjectType::Money},
      {TutorialOptions::GetPizzaForCashRegister, ObjectType::Pizza},
      {TutorialOptions::DropPizzaToCashRegister, ObjectType::Pizza},
      {TutorialOptions::SellPizzatAtCashRegister, ObjectType::Pizza},
      {TutorialOptions::CollectTrash, ObjectType::Trash},
      {TutorialOptions::DropTrash, ObjectType::Trash},
      {TutorialOptions::GetPizzaForPackingTable, ObjectType::Pizza},
      {TutorialOptions::DropPizzaToPackingTable, ObjectType::Pizza},
      {TutorialOptions::GetPizzaPackageForDriveThru, ObjectType::PizzaBox},
      {TutorialOptions::DropPizzaPackageToDriveThru, ObjectType::PizzaBox},
      {TutorialOptions::SellPizzaPackageAtDriveThru, ObjectType::PizzaBox},
  };

  // The guided step that waits for its report, and who reports it.
  bool isTutorialPhaseActive = false;
  ObjectType TutorialTargetObject = ObjectType::Money;
  // True for put-down and money-collection steps, false for pick-up and sale steps.
  bool TutorialMode = false;
  TutorialCheckTarget TutorialCheckTargetHandler = TutorialCheckTarget::Character;
  // While set, only the pad of CurrentStation reacts to the player.
  bool LockOtherUpgrades = false;
  const StationModel* CurrentStation = nullptr;

  // Reports one completion in the current phase (a pad unlocked, a guided step done):
  // hides the guidance, saves the phase state, sends the progress events and, when
  // the phase is complete, activates the next one with its guidance.
  void StationUnlocked();
  // How much of this shop has been bought, 0 to 1; reads the save file at every call.
  float GetProgress() const;

  // The phases as the scene lists them; the completions in the current phase.
  const std::vector<PhaseModel>& phases() const { return _phases; }
  int PhaseProgress() const { return _phaseProgress; }
  // The guidance routine is still waiting before it shows the arrows.
  bool isTutorialNavigationCooldownActive() const { return _isTutorialNavigationCooldownActive; }
  // The screen-edge guidance arrow: the scene's reference, else the one in the
  // scene's interface (a HUD built from a template cannot be named by the scene).
  NavigationController* navigationController() const;

  // Feature values from the saved feature levels; written only by the level manager.
  float PlayerSpeed() const { return _playerSpeed; }
  float PlayerCapacity() const { return _playerCapacity; }
  float PlayerProfitUp() const { return _playerProfitUp; }
  void SetPlayerSpeed(float value);
  void SetPlayerCapacity(float value);
  void SetPlayerProfitUp(float value);
  // The staff's values. Hiring creates workers from the waiter template under the
  // waiter parent until there are as many as the value rounded up (never fewer);
  // speed and capacity reach every worker, also those hired later.
  float StaffSpeed() const { return _staffSpeed; }
  float StaffCapacity() const { return _staffCapacity; }
  float StaffHiring() const { return _staffHiring; }
  void SetStaffSpeed(float value);
  void SetStaffCapacity(float value);
  void SetStaffHiring(float value);
  // The hired workers, in hiring order.
  std::vector<engine::Handle<WaiterController>> WaiterControllers;

  // Buys the next level of one feature with coins or for a watched advertisement:
  // saves it, applies its value, refreshes the modal and sends the purchase event.
  // Not enough coins plays the refusal sound only; a feature at level 5 is left alone.
  void UpgradeFeatures(UpgradeModalOptions pUpgradeModalOption, const std::string& pFeatureName,
                       UpgradePaymentType pPaymentType);

  int PlayerCoin() const { return _playerCoin.amount(); }
  // The countdown element that upgrade pads show before a payment starts.
  engine::GameObject* cooldownUIElement() const { return _cooldownUIElement.get(); }
  // The parked items (read by the item check of tests and autoplay runs).
  const std::vector<AllObjects>& poolingObjects() const { return _poolingObjectsList.parked(); }
  const std::vector<CustomerPooling>& poolingCustomers() const { return _poolingCustomers.parked(); }
  const std::vector<CustomerPooling>& poolingCarCustomers() const { return _poolingCarCustomers.parked(); }
  int Tip() const { return _tip; }
  int GiftMoney() const { return _giftMoney; }
  int CurrentPhase() const { return _currentPhase; }
  engine::Transform* MainPlayer() const { return _mainPlayer.get(); }
  const std::string& CurrentLevel() const { return levels.at(level); }
  const std::string& NextLevel() const { return levels.at(nextLevel); }

  // An item of that kind at the node's position and rotation: a parked one when
  // there is one, else a new copy of the kind's template, else an empty object.
  engine::GameObject* InstantiateNewObject(ObjectType objectType, engine::Transform& objectTransform);
  // Parks an item in the pool, out of sight and inactive. Always true.
  bool DestroyObject(engine::GameObject& gameObjectHandler);
  // A walk-in customer at the customer spawn point; once every VIP cycle the
  // request is turned into a VIP, whatever was asked for.
  engine::GameObject* CallNewCustomer(CustomerType customerType);
  // A car at the car spawn point; cars get a VIP every four VIP cycles.
  engine::GameObject* CallNewCarCustomer(CustomerType customerType);
  // Park a customer or car that has left; the type decides which requests may
  // reuse it. Always true.
  bool DestroyCustomer(engine::GameObject& gameObjectHandler, CustomerType customerType);
  bool DestroyCarCustomer(engine::GameObject& gameObjectHandler, CustomerType customerType);

  // A pad's entry as saved when the scene was created (not refreshed by later
  // saves: pads read it once, at their start).
  UpgradableObject GetUpgradableObjectData(const std::string& alias) const;
  // Saves a pad's entry; a pad bought for the first time (level 1) shows the
  // progress slider, which also runs the unlock test of the next shop.
  void SetUpgradableObjectData(const UpgradableObject& dataHandler, const std::string& alias);

  // Adds or takes coins (never below 0, never past the largest int), saves them,
  // updates the coin bar and shows the floating amount.
  void UpdatePlayerCoin(int pValue, PlayerCoinUpdateOption pUpdateOption, bool playEffect);

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

  static void RegisterFields(engine::FieldTable<LevelManager>& t);

 private:
  // Shows an unlock phase's stations, or sets up a tutorial phase's step; guided
  // stations get the upgrade lock, the arrows and the caption.
  void ActivateNextPhase(int Phase, bool IsUnlocked);
  void UpgradeLockHandler(const StationModel& station);
  // Waits (celebrating first when phase 2 has just been reached), then shows the
  // in-world arrow and the screen-edge guidance.
  engine::Routine NavigationStart(glm::vec3 TargetPosition, std::string Alias, bool pIsFirstPhase);
  void StartGuidance(glm::vec3 TargetPosition, const std::string& Alias, bool pIsFirstPhase);
  // Applies the saved feature levels through the design table.
  void FeaturesHandler();
  void SetFeatureValue(UpgradeModalOptions group, const std::string& key, float value);
  void SetConfetti(bool shown);
  void ReportPhaseAchievements();
  void SwitchOnBonuses();
  MainCharacter* Character() const;
  engine::GameObject* HandOutCustomer(CustomerType customerType, CustomerPool& pool,
                                      const std::vector<AllCustomers>& templates, engine::Transform* spawnPoint,
                                      bool activateFirst);
  engine::GameObject& NewEmptyObject();
  UIManager* Interface() const;
  void ReportNiceDay();
  // Offers the coins earned since the shop was last saved while played (none
  // before an hour away): the single amount to claim, or twice it for a watched
  // advertisement; an advertisement that cannot be shown pays the single amount.
  void OfflineIncomeHandler(std::optional<std::chrono::system_clock::time_point> pLastUpdateData);

  // The interface of the scene, taken before the first frame.
  static engine::Handle<UIManager> _uiManager;

  float _vipCycle = 60;
  engine::Handle<engine::Transform> _parentOfObjects;
  engine::Handle<engine::Transform> _parentOfPassiveObjects;
  engine::Handle<engine::Transform> _parentOfCustomers;
  engine::Handle<engine::Transform> _parentOfCarCustomers;
  engine::Handle<engine::Transform> _mainPlayer;
  engine::Handle<engine::Transform> _waiterParent;
  engine::TemplateRef _waiterTemplate;
  std::vector<PhaseModel> _phases;
  int _tip = 0;
  ItemPool _poolingObjectsList{this};
  CustomerPool _poolingCustomers;
  CustomerPool _poolingCarCustomers;
  engine::Handle<engine::GameObject> _cooldownUIElement;
  float _normalVipElapsedTime = 0;
  float _carVipElapsedTime = 0;
  LevelModel _currentLevelUpgradableObjectData;
  OrderedDictionary<UpgradableObject> _playerFeatures;
  OrderedDictionary<UpgradableObject> _staffFeatures;
  PlayerCoins _playerCoin;
  int _currentPhase = 0;
  int _phaseProgress = 0;
  int _giftMoney = 0;
  engine::Handle<NavigationController> _navigationController;
  bool _isTutorialNavigationCooldownActive = false;
  // The object of the guided step the in-world arrow stands over: placed again over its
  // drawn top when the arrow shows, since a pile raises its stack only after start-up.
  engine::Handle<engine::GameObject> _arrowOver;
  engine::RoutineHandle _tutorialNavigationCooldown;
  float _staffSpeed = 0;
  float _staffCapacity = 0;
  float _staffHiring = 0;
  float _playerSpeed = 0;
  float _playerCapacity = 0;
  float _playerProfitUp = 0;
  GameData _gameData;
  // The offline reward on offer since the shop was entered.
  double calculatedReward = 0;
};

}  // namespace pizzeria

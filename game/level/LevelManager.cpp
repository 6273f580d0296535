/*
 * Runs one shop while its scene plays. Awake restores coins, phase and features from the save
 * file, and Start builds on that: it offers the offline reward, saves the shops and applies the
 * features. Each finished station enters through StationUnlocked, which counts it, saves the phase
 * state and, when the phase is complete, opens the next one with delayed guidance. Feature and pad
 * purchases read the save afresh, change it and write it back. Items, customers and cars come from
 * pools first and are instantiated only when no parked one fits.
 */
#include "game/level/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "engine/render/MeshRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/scene/Instantiate.h"
#include "game/audio/AudioController.h"
#include "game/audio/Haptics.h"
#include "game/characters/CameraController.h"
#include "game/characters/MainCharacter.h"
#include "game/level/OfflineIncome.h"
#include "game/money/BonusManager.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AttributionController.h"
#include "game/services/SocialController.h"
#include "game/staff/WaiterController.h"
#include "game/ui/NavigationController.h"
#include "game/ui/UIManager.h"
#include "game/vocabulary/ShopNumber.h"

namespace pizzeria {
namespace {

constexpr const char* kLevelProgressEvent = "LevelProgress";
constexpr const char* kCompletedPhaseParameter = "completedPhase";
constexpr const char* kUpgradeTrigger = "upgrade";
// The third phase, reached by completing the second, is celebrated.
constexpr int kCelebratedPhase = 2;
// The in-world arrow floats this high over its target.
constexpr float kArrowLift = 0.5f;
constexpr int kTopFeatureLevel = 5;
// Three features of one group at the top level earn LikeABee.
constexpr int kLikeABeeFeatures = 3;

// An unset or destroyed node counts as the world origin.
glm::vec3 PositionOf(const engine::Handle<engine::Transform>& node) {
  const engine::Transform* transform = node.get();
  return transform ? transform->position() : glm::vec3(0);
}

// Above the centre of what the object draws, half its height plus the lift higher.
glm::vec3 ArrowPointOver(const engine::GameObject* object) {
  if (!object) return glm::vec3(0, kArrowLift, 0);
  // The object's own renderer is preferred, then the bounds of its whole hierarchy, and last its
  // bare position. With a centre at height 1 and a size of 2 the arrow stands at 1 + 1 + 0.5 =
  // 2.5.
  std::optional<engine::Bounds> drawn;
  if (const auto* renderer = object->GetComponent<engine::MeshRenderer>()) drawn = renderer->bounds();
  if (!drawn) drawn = engine::MeshRenderer::HierarchyBounds(*object, true);
  if (!drawn) return object->transform().position() + glm::vec3(0, kArrowLift, 0);
  return drawn->center + glm::vec3(0, drawn->size().y / 2 + kArrowLift, 0);
}

int DayOfYearToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_yday counts from 0, so 1 January gives 1 and 31 December gives 365, or 366 in a leap year.
  return local.tm_yday + 1;
}

engine::GameObject* ObjectOf(const engine::Handle<engine::Transform>& node) {
  engine::Transform* transform = node.get();
  return transform ? &transform->gameObject() : nullptr;
}

}  // namespace

LevelManager* LevelManager::Instance = nullptr;
engine::Handle<UIManager> LevelManager::_uiManager;

// These strings are the keys of the shops in the save file, and code below also compares them
// literally and takes the shop's number from them. Changing one would cut existing saves off from
// their shop.
const std::map<LevelOptions, std::string> LevelManager::levels = {
    {LevelOptions::Level1, "level-1"},
    {LevelOptions::Level2, "level-2"},
    {LevelOptions::Level3, "level-3"},
    {LevelOptions::Level4, "level-4"},
};

void LevelManager::Awake() {
  Instance = this;
  Haptics::Initialize(engine());
  // A level that is missing from the map makes at() throw here, before anything has been loaded.
  currentLevel = levels.at(level);
  DatabaseController::SetLevelBeingPlayed(currentLevel);

  _gameData = DatabaseController::GetDataFromLocal<GameData>(std::nullopt);
  // The shop's record is copied. When it is missing, the members filled below come from a default
  // record and the scene still opens.
  if (const LevelModel* shop = _gameData.levels.Get(currentLevel)) {
    _currentLevelUpgradableObjectData = *shop;
  } else {
    engine::Log::Error("The save file has no record of the shop \"" + currentLevel + "\"");
  }
  _playerCoin.Load(_gameData.playerMoney);
  _currentPhase = _currentLevelUpgradableObjectData.levelProgress;
  _phaseProgress = _currentLevelUpgradableObjectData.PhaseProgress;
  _playerFeatures = _currentLevelUpgradableObjectData.playerFeatures;
  _staffFeatures = _currentLevelUpgradableObjectData.staffFeatures;

  // A saved phase past the shop's last one opens the finished shop; the loop must
  // never count towards the int limit.
  const int phaseCount = static_cast<int>(_phases.size());
  if (phaseCount > 0 && _currentPhase > phaseCount) {
    engine::Log::Warning("The save file's phase " + std::to_string(_currentPhase) + " of \"" + currentLevel +
                         "\" is past its last phase " + std::to_string(phaseCount) + "; the shop opens finished");
  }
  // The stations of the completed phases and of the current one come back.
  if (_currentPhase >= 0) {
    // Keeps the loop inside the list: with 5 phases, a finished shop saved in phase 5 reopens
    // phases 0 to 4. With no phases the limit is -1 and nothing is opened. The false passed along
    // marks them as restored, so none of them is celebrated again.
    const int last = std::min(_currentPhase, phaseCount - 1);
    for (int phase = 0; phase <= last; ++phase) ActivateNextPhase(phase, false);
  }
}

void LevelManager::Start() {
  _uiManager = UIManager::Instance;

  // A shop still in its first two phases has earned nothing to pay out.
  if (const LevelModel* shop = _gameData.levels.Get(currentLevel); shop && shop->levelProgress >= 2) {
    OfflineIncomeHandler(shop->UpdatedDate);
  }
  // Saving the shops stamps this shop's save time; the offline reward must have
  // read the old time before this point.
  DatabaseController::SetDataInLocal("levels", _gameData.levels);

  FeaturesHandler();
  ReportNiceDay();
}

// The two VIP clocks run apart. Each goes back to zero only when its own kind of customer is
// requested after the waiting time has passed.
void LevelManager::LateUpdate() {
  const auto frame = static_cast<float>(time().deltaTime());
  _normalVipElapsedTime += frame;
  _carVipElapsedTime += frame;
}

void LevelManager::OnDestroy() {
  // If another level manager has already taken Instance, the database's current shop belongs to
  // that one and must not be cleared by this one leaving.
  if (Instance != this) return;
  Instance = nullptr;
  DatabaseController::SetLevelBeingPlayed(std::nullopt);
  // Leaving the shop: its last state is on the disk before another scene goes on.
  DatabaseController::WaitForWrites();
}

// Offers the income earned while the shop was closed. The amount is kept in calculatedReward
// because the answer comes later, through callbacks. No reward means no offer, and without an
// interface the reward is not paid.
void LevelManager::OfflineIncomeHandler(std::optional<std::chrono::system_clock::time_point> pLastUpdateData) {
  const auto reward =
      OfflineIncome::Reward(ShopNumber(currentLevel), pLastUpdateData, std::chrono::system_clock::now());
  if (!reward) return;
  calculatedReward = *reward;

  // The offer may be answered after the shop is gone (an advertisement closing late).
  const engine::Handle<LevelManager> self(this);
  const auto pay = [self](int times, bool withSound) {
    LevelManager* shop = self.get();
    if (!shop) return;
    // The cast comes before the multiplication, so a doubled reward is exactly twice the whole
    // coins shown in the offer.
    shop->UpdatePlayerCoin(times * static_cast<int>(shop->calculatedReward), PlayerCoinUpdateOption::Add, false);
    if (!withSound) return;
    if (AudioController* audio = AudioController::Instance) {
      audio->PlayEffect(SoundEffectName::OfflineReward, SoundEffectOption::Default);
    }
  };
  AdCallbacks callbacks;
  // An advertisement that fails to load or to show still pays the reward once; one watched to its
  // reward pays it twice. The last handler given to the modal pays once without the sound.
  callbacks.OnAdFailedToLoad = [pay](const AdError&) { pay(1, true); };
  callbacks.OnAdFullScreenContentFailedCallback = [pay](const AdError*) { pay(1, true); };
  callbacks.OnUserRewardEarnedCallback = [pay](const AdReward&) { pay(2, true); };

  UIManager* ui = Interface();
  if (!ui) {
    engine::Log::Warning("The offline reward of the shop \"" + currentLevel + "\" has no interface to offer it in");
    return;
  }
  ui->OfflineRewardModalHandler(static_cast<std::int64_t>(calculatedReward), AdType::Rewarded, "Offline-Rewarded",
                                std::move(callbacks), [pay] { pay(1, false); });
}

// Asks for the achievement on a later day than the welcome one. The first test also guarantees
// that FirstLoginDate exists, because ReportPhaseAchievements saves the two together. The unlocked
// flag is saved only when the service confirms, so an attempt that failed is repeated at the next
// start of a shop.
void LevelManager::ReportNiceDay() {
  if (!PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedWelcomeAchievement)) return;
  if (PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedANiceDayAchievement)) return;
  if (DayOfYearToday() == PlayerPrefsManager::GetData<int>(DataType::Int, DataKey::FirstLoginDate)) return;
  if (SocialController* social = SocialController::Instance) {
    social->AchievementHandler(AchievementName::ANiceDay, 100.0, 0, [](bool unlocked) {
      if (unlocked) PlayerPrefsManager::SaveData(DataKey::UnlockedANiceDayAchievement, true);
    });
  }
}

// ---- phases and guidance ----

NavigationController* LevelManager::navigationController() const {
  // The field set in the scene wins. Otherwise the controller is searched for under the interface
  // on each call and not remembered.
  if (NavigationController* set = _navigationController.get()) return set;
  if (UIManager* ui = Interface()) return ui->gameObject().GetComponentInChildren<NavigationController>(true);
  return nullptr;
}

// Takes note of one finished station. The guidance is ended first, also in a finished shop, where
// the counting below is skipped. The rest goes in order: count, save, report, then open the next
// phase.
void LevelManager::StationUnlocked() {
  isTutorialPhaseActive = false;
  if (engine::GameObject* arrow = tutorialArrow.get()) arrow->SetActive(false);
  if (_isTutorialNavigationCooldownActive) {
    // Stopped while still waiting, the coroutine can no longer bring up the arrow for a station
    // that is already done. It also does not reach the line that clears its flag, so that happens
    // here.
    StopCoroutine(_tutorialNavigationCooldown);
    _isTutorialNavigationCooldownActive = false;
  }
  if (NavigationController* navigation = navigationController()) navigation->StopWorking();

  if (_currentPhase >= static_cast<int>(_phases.size())) return;
  if (_currentPhase < 0) {
    // A damaged save; the completion cannot be placed in any phase.
    engine::Log::Warning("The shop \"" + currentLevel + "\" is saved in phase " + std::to_string(_currentPhase) +
                         "; the completion is not counted");
    return;
  }
  bool phaseChanged = false;
  ++_phaseProgress;
  // In a phase of 3 stations the third completion raises the progress from 2 to 3, which resets it
  // to 0 and moves on one phase. The comparison also catches a saved progress that is already past
  // the count.
  if (_phaseProgress >= static_cast<int>(_phases[static_cast<std::size_t>(_currentPhase)].Stations.size())) {
    _phaseProgress = 0;
    ++_currentPhase;
    phaseChanged = true;
  }

  // The shops are read afresh instead of writing _gameData back: pads and features saved since
  // Awake are not in that copy and would be lost.
  auto savedLevels = DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
  if (LevelModel* record = savedLevels.Get(currentLevel)) {
    record->levelProgress = _currentPhase;
    record->PhaseProgress = _phaseProgress;
    if (!DatabaseController::SetDataInLocal("levels", savedLevels)) {
      engine::Log::Error("The phase state of the shop \"" + currentLevel + "\" could not be saved");
    }
  } else {
    engine::Log::Error("The phase state was not saved: the save file has no shop \"" + currentLevel + "\"");
  }

  if (AnalyticsController* analytics = AnalyticsController::Instance) {
    // Sent for each counted station, not only when a phase ends. The shop's number is part of the
    // event's name, so shop 2 reports "LevelProgress2".
    analytics->SendEvent(std::string(kLevelProgressEvent) + std::to_string(ShopNumber(currentLevel)),
                         kCompletedPhaseParameter, _currentPhase);
  }
  if (currentLevel != "level-1" && _currentPhase == 1) {
    if (AttributionController* attribution = AttributionController::Instance) {
      attribution->SendEvent(currentLevel + "-start");
    }
  }

  // After the last phase _currentPhase equals the number of phases, and the range test at the top
  // of ActivateNextPhase turns this call into nothing.
  if (phaseChanged) ActivateNextPhase(_currentPhase, true);
}

// Opens a phase in one of two ways. An Unlock phase switches its stations on and points to those
// marked for the tutorial. Another kind of phase leaves its objects as they are and sets up the
// item and handler that the guided step watches. IsUnlocked is true for a phase reached in play
// and false for one restored by Awake.
void LevelManager::ActivateNextPhase(int Phase, bool IsUnlocked) {
  if (Phase < 0 || Phase >= static_cast<int>(_phases.size())) return;
  const PhaseModel& phase = _phases[static_cast<std::size_t>(Phase)];
  // When a shop saved in phase 3 reopens, phases 0 to 2 are not guided and phase 3 is, so only the
  // current work gets an arrow.
  const bool guided = IsUnlocked || Phase == _currentPhase;

  if (phase.PhaseType == PhaseType::Unlock) {
    for (const StationModel& station : phase.Stations) {
      // This stands before the guidance test, so the bonuses also come back when an older phase is
      // restored.
      if (station.setActiveBonuses) SwitchOnBonuses();
      if (engine::GameObject* object = station.StationObject.get()) object->SetActive(true);
      if (!station.IsTutorialActive || !guided) continue;
      UpgradeLockHandler(station);
      const glm::vec3 center = PositionOf(station.CenterOfStation);
      // Cleared so that NavigationStart keeps the position set here and does not move the arrow
      // over the object of an earlier step.
      _arrowOver = {};
      if (engine::GameObject* arrow = tutorialArrow.get()) {
        arrow->transform().SetPosition(center + glm::vec3(0, kArrowLift, 0));
      }
      StartGuidance(center, station.AliasForTutorialText, IsUnlocked);
    }
    return;
  }

  for (const StationModel& step : phase.Stations) {
    if (step.setActiveBonuses) SwitchOnBonuses();
    // The first step without a tutorial ends the loop, unlike the stations above, where the
    // remaining ones must still be switched on.
    if (!step.IsTutorialActive || !guided) break;
    UpgradeLockHandler(step);
    // Stays set until the next StationUnlocked clears it.
    isTutorialPhaseActive = true;
    if (const auto target = tutorialTargetObjects.find(step.tutorialOption); target != tutorialTargetObjects.end()) {
      TutorialTargetObject = target->second;
    } else {
      engine::Log::Warning("A guided step of phase " + std::to_string(Phase) + " of the shop \"" + currentLevel +
                           "\" watches no item (tutorialOption None)");
    }
    TutorialCheckTargetHandler = step.TutorialCheckTarget;
    TutorialMode = step.isSetObject;
    // Remembered so that NavigationStart can place the arrow again after its wait, when the object
    // may stand elsewhere or have a different size.
    _arrowOver = step.StationObject;
    if (engine::GameObject* arrow = tutorialArrow.get()) {
      arrow->transform().SetPosition(ArrowPointOver(step.StationObject.get()));
    }
    StartGuidance(PositionOf(step.CenterOfStation), step.AliasForTutorialText, false);
  }
}

void LevelManager::UpgradeLockHandler(const StationModel& station) {
  if (station.lockOtherUpgrades) {
    // Points into _phases, so that list must not be changed while a station is locked in. A guided
    // station without the lock flag releases the lock of the one before it.
    CurrentStation = &station;
    LockOtherUpgrades = true;
  } else {
    CurrentStation = nullptr;
    LockOtherUpgrades = false;
  }
}

void LevelManager::StartGuidance(glm::vec3 TargetPosition, const std::string& Alias, bool pIsFirstPhase) {
  // The handle is kept so that StationUnlocked can stop the guidance while it is still waiting.
  _tutorialNavigationCooldown = StartCoroutine(NavigationStart(TargetPosition, Alias, pIsFirstPhase));
}

// Shows the arrow and starts the navigation after a pause: 2.5 s normally, or 0.5 + 2.0 + 2.5 = 5
// s with the celebration. The position and the text are taken by value because the coroutine goes
// on after its caller has returned, when a reference could point to something gone.
engine::Routine LevelManager::NavigationStart(glm::vec3 TargetPosition, std::string Alias, bool pIsFirstPhase) {
  _isTutorialNavigationCooldownActive = true;
  // Both tests are needed: reopening a shop saved in this phase passes false and must not
  // celebrate a second time.
  if (pIsFirstPhase && _currentPhase == kCelebratedPhase) {
    ReportPhaseAchievements();
    if (engine::Transform* character = _mainPlayer.get()) {
      const float turn = std::fabs(character->rotation().y) - 180.0f;
      character->SetRotation(engine::Transform::FromEuler({0, turn, 0}));
      if (CameraController* camera = cameraController.get()) camera->FocusTrigger(character->position(), 3, 0, 5.5f, 0);
    }
    if (AudioController* audio = AudioController::Instance) {
      audio->PlayEffect(SoundEffectName::Confetti, SoundEffectOption::Default);
    }
    co_await engine::WaitForSeconds(0.5);
    SetConfetti(true);
    if (engine::Animator* animator = mainPlayerAnimator.get()) animator->SetTrigger(kUpgradeTrigger);
    co_await engine::WaitForSeconds(2.0);
    SetConfetti(false);
    co_await engine::WaitForSeconds(2.5);
  } else {
    co_await engine::WaitForSeconds(2.5);
  }
  if (engine::GameObject* arrow = tutorialArrow.get()) {
    if (const engine::GameObject* over = _arrowOver.get()) arrow->transform().SetPosition(ArrowPointOver(over));
    arrow->SetActive(true);
  }
  if (NavigationController* navigation = navigationController())
    navigation->StartWorking(TargetPosition, Alias, 1, 0, 6, 0);
  // From here there is nothing left to stop, so StationUnlocked only hides the arrow and ends the
  // navigation.
  _isTutorialNavigationCooldownActive = false;
}

void LevelManager::SetConfetti(bool shown) {
  if (engine::GameObject* left = leftConfetti.get()) left->SetActive(shown);
  if (engine::GameObject* right = rightConfetti.get()) right->SetActive(shown);
}

// Only the first two shops have an achievement here. The flags, and the first login date that
// ReportNiceDay compares with, are written in the callback once the service has confirmed, so a
// refused request leaves them unset.
void LevelManager::ReportPhaseAchievements() {
  SocialController* social = SocialController::Instance;
  if (!social) return;
  if (currentLevel == "level-1" &&
      !PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedWelcomeAchievement)) {
    social->AchievementHandler(AchievementName::Welcome, 100.0, 0, [](bool unlocked) {
      if (!unlocked) return;
      PlayerPrefsManager::SaveData(DataKey::UnlockedWelcomeAchievement, true);
      PlayerPrefsManager::SaveData(DataKey::FirstLoginDate, DayOfYearToday());
    });
  } else if (currentLevel == "level-2" &&
             !PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::CompletedPizzaChainAchievement)) {
    social->AchievementHandler(AchievementName::PizzaChain, 100.0, 3, [](bool unlocked) {
      if (unlocked) PlayerPrefsManager::SaveData(DataKey::CompletedPizzaChainAchievement, true);
    });
  }
}

void LevelManager::SwitchOnBonuses() {
  if (BonusManager* bonuses = BonusManager::Instance) {
    bonuses->SetActiveBonuses();
  } else {
    engine::Log::Warning("A phase of the shop \"" + currentLevel + "\" switches the bonus pickups on, but it has none");
  }
}

// The calculator works in percent, so 45 becomes 0.45.
float LevelManager::GetProgress() const {
  return GameDataHelpers::LevelProgressCalculator(currentLevel, std::nullopt, std::nullopt) / 100.0f;
}

// ---- features ----

MainCharacter* LevelManager::Character() const {
  // Looked up on each call; without a player, or a MainCharacter on it, the result is null and the
  // setters below just store their value.
  engine::Transform* player = _mainPlayer.get();
  return player ? player->gameObject().GetComponent<MainCharacter>() : nullptr;
}

void LevelManager::SetPlayerSpeed(float value) {
  _playerSpeed = value;
  if (MainCharacter* character = Character()) character->UpdateSpeed(value);
}

void LevelManager::SetPlayerCapacity(float value) {
  _playerCapacity = value;
  if (MainCharacter* character = Character()) character->UpdateCapacity(value);
}

void LevelManager::SetPlayerProfitUp(float value) { _playerProfitUp = value; }

void LevelManager::SetStaffSpeed(float value) {
  _staffSpeed = value;
  // The staff list can hold handles to workers that are gone; these are skipped, here and for the
  // capacity.
  for (const auto& waiter : WaiterControllers) {
    if (WaiterController* worker = waiter.get()) worker->UpdateSpeed(value);
  }
}

void LevelManager::SetStaffCapacity(float value) {
  _staffCapacity = value;
  for (const auto& waiter : WaiterControllers) {
    if (WaiterController* worker = waiter.get()) worker->UpdateCapacity(value);
  }
}

// Hires until the list is as long as wanted. A smaller value dismisses nobody, because the loop
// then does not run.
void LevelManager::SetStaffHiring(float value) {
  _staffHiring = value;
  engine::Transform* parent = _waiterParent.get();
  // A hiring of 2.5 means three workers; a designer's huge value must not hire forever.
  constexpr float kMostWorkers = 64;
  // NaN and infinity count as 0, so they hire nobody.
  const float wanted = std::isfinite(value) ? std::min(value, kMostWorkers) : 0.0f;
  while (static_cast<float>(WaiterControllers.size()) < wanted) {
    engine::GameObject* copy = parent ? engine::Instantiate(engine(), _waiterTemplate, &parent->gameObject(),
                                                            parent->position(), parent->rotation())
                                      : nullptr;
    WaiterController* worker = copy ? copy->GetComponent<WaiterController>() : nullptr;
    // A failed hire has to leave the loop: the list has not grown, so the condition would stay
    // true forever. A copy without the worker component is destroyed so that it does not stay in
    // the shop.
    if (!worker) {
      engine::Log::Error("LevelManager on " + gameObject().Path() +
                         (parent ? ": the waiter template gives no WaiterController" : ": no _waiterParent") +
                         "; no staff hired");
      if (copy) engine().Destroy(*copy);
      break;
    }
    WaiterControllers.emplace_back(worker);
  }
  // New workers start with the current values. This also makes the order of the saved features
  // irrelevant: hiring may be applied before or after speed and capacity.
  SetStaffCapacity(_staffCapacity);
  SetStaffSpeed(_staffSpeed);
}

// "speed" and "capacity" exist in both groups, so the group decides who gets them. A group other
// than Player counts as staff, and an unknown key changes nothing.
void LevelManager::SetFeatureValue(UpgradeModalOptions group, const std::string& key, float value) {
  if (group == UpgradeModalOptions::Player) {
    if (key == "speed")
      SetPlayerSpeed(value);
    else if (key == "capacity")
      SetPlayerCapacity(value);
    else if (key == "profitUp")
      SetPlayerProfitUp(value);
  } else {
    if (key == "speed")
      SetStaffSpeed(value);
    else if (key == "capacity")
      SetStaffCapacity(value);
    else if (key == "hiring")
      SetStaffHiring(value);
  }
}

// Turns saved levels into working values: each saved feature is matched by name and group with its
// design, and the entry of its level supplies the value. A level without an entry sets nothing, so
// the current value stays.
void LevelManager::FeaturesHandler() {
  const auto apply = [this](const OrderedDictionary<UpgradableObject>& saved, UpgradeModalOptions group) {
    for (const auto& [key, entry] : saved) {
      for (const FeatureUpgradeModel& model : featuresUpgradeLevelDesign) {
        if (model.featureDatabaseName != key || model.target != group) continue;
        for (const FeatureUpgradeLevelCostEarningModel& step : model.levelCostEarning) {
          if (step.level == entry.level) SetFeatureValue(group, key, step.earning);
        }
      }
    }
  };
  apply(_playerFeatures, UpgradeModalOptions::Player);
  apply(_staffFeatures, UpgradeModalOptions::Staff);
}

// Buys the next level of one feature. All reasons to refuse are tested before anything changes:
// unknown shop or feature, top level reached, no design for the next level, too few coins. After
// that the live value, the coins, the save file, the modal and the reports follow in this order.
void LevelManager::UpgradeFeatures(UpgradeModalOptions pUpgradeModalOption, const std::string& pFeatureName,
                                   UpgradePaymentType pPaymentType) {
  try {
    GameData saved = DatabaseController::GetDataFromLocal<GameData>(std::nullopt);
    LevelModel* shop = saved.levels.Get(currentLevel);
    if (!shop) {
      engine::Log::Warning("Feature \"" + pFeatureName + "\" was not bought: the save file has no shop \"" +
                           currentLevel + "\"");
      return;
    }
    // The reference and the feature pointer below lead into the local copy of the save, so raising
    // the level there is what gets written back later.
    auto& features = pUpgradeModalOption == UpgradeModalOptions::Player ? shop->playerFeatures : shop->staffFeatures;
    UpgradableObject* feature = features.Get(pFeatureName);
    if (!feature) {
      engine::Log::Warning("Feature \"" + pFeatureName + "\" was not bought: the shop \"" + currentLevel +
                           "\" saves no such feature");
      return;
    }
    if (feature->level >= kTopFeatureLevel) return;

    // The first design entry of the next level is bought; the entry after it, if
    // any, is the price the modal shows next.
    const FeatureUpgradeLevelCostEarningModel* bought = nullptr;
    std::optional<FeatureUpgradeLevelCostEarningModel> next;
    for (const FeatureUpgradeModel& model : featuresUpgradeLevelDesign) {
      if (model.target != pUpgradeModalOption || model.featureDatabaseName != pFeatureName) continue;
      const auto& entries = model.levelCostEarning;
      for (std::size_t i = 0; i < entries.size(); ++i) {
        // For a feature at level 2 the entry of level 3 is bought and the entry listed after it
        // becomes the next offer. If the bought entry is the last in the list, the next offer
        // stays empty.
        if (entries[i].level != feature->level + 1) continue;
        bought = &entries[i];
        if (i + 1 < entries.size()) next = entries[i + 1];
        break;
      }
      if (bought) break;
    }
    if (!bought) return;

    const int cost = bought->cost;
    // An upgrade paid with an advertisement skips this test and the deduction below. Exactly
    // enough coins are accepted: a cost of 300 needs 300.
    if (pPaymentType == UpgradePaymentType::Coin && saved.playerMoney < cost) {
      if (AudioController* audio = AudioController::Instance) {
        audio->PlayEffect(SoundEffectName::InsufficientCoin, SoundEffectOption::Default);
      }
      return;
    }
    feature->level += 1;
    SetFeatureValue(pUpgradeModalOption, pFeatureName, bought->earning);

    {
      // The coins and the feature's new level reach the disk together.
      DatabaseController::ChangeScope oneChange;
      // A feature that costs nothing makes no coin change.
      if (pPaymentType == UpgradePaymentType::Coin && cost >= 1)
        UpdatePlayerCoin(cost, PlayerCoinUpdateOption::Extract, false);
      // Only the shops are written. The money in this copy was read before the deduction, so
      // writing the whole record would undo it.
      if (!DatabaseController::SetDataInLocal("levels", saved.levels)) {
        engine::Log::Warning("Feature \"" + pFeatureName + "\" of the shop \"" + currentLevel +
                             "\" could not be saved");
        return;
      }
    }
    if (UIManager* ui = Interface()) ui->UpdateItemOfUpgradeModal(pUpgradeModalOption, next, *bought, pFeatureName);

    if (AnalyticsController* analytics = AnalyticsController::Instance) {
      const std::string eventName =
          std::string(pUpgradeModalOption == UpgradeModalOptions::Player ? "Player" : "Staff") +
          (pPaymentType == UpgradePaymentType::Ad ? "AD" : "Coin");
      // The level the feature had before the purchase is reported: going from 2 to 3 sends 2.
      analytics->SendEvent(eventName, pFeatureName, bought->level - 1);
    }

    if (feature->level >= kTopFeatureLevel &&
        !PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedLikeABeeAchievement)) {
      // Counts within the group just bought from, including the feature raised above. Entries
      // below the top are skipped without counting, and the third one at the top gets past the
      // test and asks for the achievement.
      int atTop = 0;
      for (const auto& [key, entry] : features) {
        if (entry.level != kTopFeatureLevel || ++atTop < kLikeABeeFeatures) continue;
        if (SocialController* social = SocialController::Instance) {
          social->AchievementHandler(AchievementName::LikeABee, 100.0, 0, [](bool unlocked) {
            if (unlocked) PlayerPrefsManager::SaveData(DataKey::UnlockedLikeABeeAchievement, true);
          });
        }
        break;
      }
    }
  } catch (const std::exception& error) {
    engine::Log::Warning("Feature \"" + pFeatureName + "\" could not be bought: " + error.what());
  }
}

UIManager* LevelManager::Interface() const {
  // The handle is filled in Start. Before that, or once the interface it points to is gone, the
  // current instance is used.
  if (UIManager* taken = _uiManager.get()) return taken;
  return UIManager::Instance;
}

engine::GameObject& LevelManager::NewEmptyObject() { return gameObject().scene().CreateGameObject("GameObject"); }

// ---- items ----

engine::GameObject* LevelManager::InstantiateNewObject(ObjectType objectType, engine::Transform& objectTransform) {
  engine::GameObject* parent = ObjectOf(_parentOfObjects);
  // A parked item of the kind is reused first. Otherwise the first product listed with that type
  // is copied; if the copy fails, later entries of the same type are not tried.
  if (engine::GameObject* parked = _poolingObjectsList.Take(objectType, parent, objectTransform)) return parked;
  for (const AllObjects& product : AllProductsList) {
    if (product.ObjectType != objectType) continue;
    if (engine::GameObject* copy = engine::Instantiate(engine(), product.ObjectTemplate, parent,
                                                       objectTransform.position(), objectTransform.rotation())) {
      return copy;
    }
    break;
  }
  return &NewEmptyObject();
}

bool LevelManager::DestroyObject(engine::GameObject& gameObjectHandler) {
  // The object lives on in the pool, switched off, and may come back from a later
  // InstantiateNewObject. A pointer kept by the caller can therefore end up at an item in use
  // elsewhere.
  _poolingObjectsList.Park(gameObjectHandler, ObjectOf(_parentOfPassiveObjects));
  return true;
}

// ---- customers and cars ----

engine::GameObject* LevelManager::CallNewCustomer(CustomerType customerType) {
  // Once the waiting time is over, the next request becomes a VIP whatever type was asked for.
  // With a cycle of 60 s that is the first request after more than 60 s.
  if (_normalVipElapsedTime > _vipCycle) {
    _normalVipElapsedTime = 0;
    customerType = CustomerType::Vip;
  }
  return HandOutCustomer(customerType, _poolingCustomers, AllCustomersList, _parentOfCustomers.get(), true);
}

engine::GameObject* LevelManager::CallNewCarCustomer(CustomerType customerType) {
  // Cars wait four times as long: with a cycle of 60 s a VIP car comes with the first request
  // after 240 s.
  if (_carVipElapsedTime > 4 * _vipCycle) {
    _carVipElapsedTime = 0;
    customerType = CustomerType::Vip;
  }
  return HandOutCustomer(customerType, _poolingCarCustomers, AllCarCustomersList, _parentOfCarCustomers.get(), false);
}

// Shared by customers on foot and cars, which differ in pool, templates, spawn point and the
// moment of activation. A missing spawn point means no parent, the world origin and no rotation.
engine::GameObject* LevelManager::HandOutCustomer(CustomerType customerType, CustomerPool& pool,
                                                  const std::vector<AllCustomers>& templates,
                                                  engine::Transform* spawnPoint, bool activateFirst) {
  // Drawn for every request, also when a parked one is reused.
  const int draw = random().Range(0, 100);
  engine::GameObject* parent = spawnPoint ? &spawnPoint->gameObject() : nullptr;
  const glm::vec3 position = spawnPoint ? spawnPoint->position() : glm::vec3(0);
  const glm::quat rotation = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);

  if (engine::GameObject* parked = pool.Take(customerType, parent, position, rotation, activateFirst)) return parked;

  int runningSum = 0;
  for (const AllCustomers& candidate : templates) {
    if (candidate.CustomerType != customerType) continue;
    // Picks by weight: each template of the type takes a stretch as long as its frequency. With 30
    // and 70, a draw of 45 passes the first (45 is not below 30) and takes the second (45 is below
    // 100). Templates of other types add nothing.
    runningSum += candidate.VisitingFrequency;
    if (draw < runningSum) {
      if (engine::GameObject* copy =
              engine::Instantiate(engine(), candidate.CustomerTemplate, parent, position, rotation)) {
        return copy;
      }
      break;
    }
  }
  // Reached when the type has no template, when its frequencies add up to no more than the draw,
  // or when the copy failed.
  return &NewEmptyObject();
}

bool LevelManager::DestroyCustomer(engine::GameObject& gameObjectHandler, CustomerType customerType) {
  // The type given here decides which later requests can get this customer back; it is not read
  // from the object itself.
  _poolingCustomers.Park(gameObjectHandler, customerType, ObjectOf(_parentOfPassiveObjects));
  return true;
}

bool LevelManager::DestroyCarCustomer(engine::GameObject& gameObjectHandler, CustomerType customerType) {
  _poolingCarCustomers.Park(gameObjectHandler, customerType, ObjectOf(_parentOfPassiveObjects));
  return true;
}

// ---- pads ----

UpgradableObject LevelManager::GetUpgradableObjectData(const std::string& alias) const {
  // Answers from the record that Awake copied, without reading the disk. An unknown pad is logged
  // and gives a default entry.
  if (const UpgradableObject* entry = _currentLevelUpgradableObjectData.UpgradableObjects.Get(alias)) return *entry;
  engine::Log::Error("The save file's shop \"" + currentLevel + "\" has no upgrade pad \"" + alias + "\"");
  return UpgradableObject{};
}

void LevelManager::SetUpgradableObjectData(const UpgradableObject& dataHandler, const std::string& alias) {
  // Read afresh so that writing the shops back keeps the phases and features saved since Awake.
  auto savedLevels = DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
  LevelModel* shop = savedLevels.Get(currentLevel);
  if (!shop) {
    engine::Log::Error("Upgrade pad \"" + alias + "\" was not saved: the save file has no shop \"" + currentLevel +
                       "\"");
    return;
  }
  shop->UpgradableObjects.Set(alias, dataHandler);
  if (!DatabaseController::SetDataInLocal("levels", savedLevels)) {
    engine::Log::Error("Upgrade pad \"" + alias + "\" of the shop \"" + currentLevel + "\" could not be saved");
    return;
  }
  // A bought pad is on the disk before anything else happens in the shop: a crash
  // right after the purchase never takes it back.
  DatabaseController::WaitForWrites();
  if (dataHandler.level == 1) {
    // The shops are already written and not needed here again, so the dictionary can be moved into
    // the call.
    if (UIManager* ui = Interface()) ui->LevelProgressSliderHandler(std::move(savedLevels));
  }
}

// ---- coins ----

void LevelManager::UpdatePlayerCoin(int pValue, PlayerCoinUpdateOption pUpdateOption, bool playEffect) {
  // A write the disk refuses still changes the kept state (saved once the disk takes
  // it); only a change that could not be made at all is not shown.
  if (!_playerCoin.Update(pValue, pUpdateOption, playEffect)) return;
  try {
    if (UIManager* ui = Interface()) {
      if (engine::Text* text = ui->playerMoneyBar.text.get()) {
        // Shows the total after the change, while the line below passes on the change itself.
        text->SetText(UIManager::FormatCoinCount(_playerCoin.amount()));
      }
      ui->MissingTextHandler(pValue, pUpdateOption);
    }
  } catch (const std::exception&) {
    // The coins have already changed at this point; an exception from the display is only logged
    // and does not reach the caller.
    engine::Log::Error(PlayerCoins::kSaveError);
  }
}

// The pools, the VIP clocks, the phase state and the feature values are not registered: they begin
// empty or are filled from the save file in Awake and Start.
void LevelManager::RegisterFields(engine::FieldTable<LevelManager>& t) {
  t.Field("_vipCycle", &LevelManager::_vipCycle)
      .Field("level", &LevelManager::level)
      .Field("nextLevel", &LevelManager::nextLevel)
      .Field("_parentOfObjects", &LevelManager::_parentOfObjects)
      .Field("_parentOfPassiveObjects", &LevelManager::_parentOfPassiveObjects)
      .Field("_parentOfCustomers", &LevelManager::_parentOfCustomers)
      .Field("_parentOfCarCustomers", &LevelManager::_parentOfCarCustomers)
      .Field("_mainPlayer", &LevelManager::_mainPlayer)
      .Field("_waiterParent", &LevelManager::_waiterParent)
      .Field("_waiterTemplate", &LevelManager::_waiterTemplate)
      .Field("_phases", &LevelManager::_phases)
      .Field("featuresUpgradeLevelDesign", &LevelManager::featuresUpgradeLevelDesign)
      .Field("_tip", &LevelManager::_tip)
      .Field("leftConfetti", &LevelManager::leftConfetti)
      .Field("rightConfetti", &LevelManager::rightConfetti)
      .Field("cameraController", &LevelManager::cameraController)
      .Field("mainPlayerAnimator", &LevelManager::mainPlayerAnimator)
      .Field("_navigationController", &LevelManager::_navigationController)
      .Field("tutorialArrow", &LevelManager::tutorialArrow)
      .Field("_cooldownUIElement", &LevelManager::_cooldownUIElement)
      .Field("AllProductsList", &LevelManager::AllProductsList)
      .Field("AllCustomersList", &LevelManager::AllCustomersList)
      .Field("AllCarCustomersList", &LevelManager::AllCarCustomersList)
      .Field("_giftMoney", &LevelManager::_giftMoney);
}

ENGINE_REGISTER_COMPONENT(LevelManager)

}  // namespace pizzeria

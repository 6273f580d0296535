#include "game/level/LevelManager.h"

#include <climits>
#include <cstdlib>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/scene/Instantiate.h"
#include "game/audio/AudioController.h"
#include "game/audio/Haptics.h"
#include "game/characters/ObjectController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/services/SocialController.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

constexpr int kMillionaireCoins = 500'000;
constexpr const char* kCoinSaveError = "Error occured while player money is being saved";

int DayOfYearToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_yday + 1;
}

// |value|, with the one int that has no positive counterpart kept inside the range.
int Magnitude(int value) { return value == INT_MIN ? INT_MAX : std::abs(value); }

int SaturatingAdd(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

engine::GameObject* ObjectOf(const engine::Handle<engine::Transform>& node) {
  engine::Transform* transform = node.get();
  return transform ? &transform->gameObject() : nullptr;
}

}  // namespace

LevelManager* LevelManager::Instance = nullptr;
engine::Handle<UIManager> LevelManager::_uiManager;

const std::map<LevelOptions, std::string> LevelManager::levels = {
    {LevelOptions::Level1, "level-1"},
    {LevelOptions::Level2, "level-2"},
    {LevelOptions::Level3, "level-3"},
    {LevelOptions::Level4, "level-4"},
};

void LevelManager::Awake() {
  Instance = this;
  Haptics::Initialize();
  currentLevel = levels.at(level);
  DatabaseController::SetLevelBeingPlayed(currentLevel);

  _gameData = DatabaseController::GetDataFromLocal<GameData>(std::nullopt);
  if (const LevelModel* shop = _gameData.levels.Get(currentLevel)) {
    _currentLevelUpgradableObjectData = *shop;
  } else {
    engine::Log::Error("The save file has no record of the shop \"" + currentLevel + "\"");
  }
  _playerCoin = _gameData.playerMoney;
  _currentPhase = _currentLevelUpgradableObjectData.levelProgress;
  _phaseProgress = _currentLevelUpgradableObjectData.PhaseProgress;
  _playerFeatures = _currentLevelUpgradableObjectData.playerFeatures;
  _staffFeatures = _currentLevelUpgradableObjectData.staffFeatures;

  // The stations of the completed phases and of the current one come back.
  if (_currentPhase >= 0) {
    for (int phase = 0; phase <= _currentPhase; ++phase) ActivateNextPhase(phase, false);
  }
}

void LevelManager::Start() {
  _uiManager = UIManager::Instance;

  // Saving the shops stamps this shop's save time; the offline reward must have
  // read the old time before this point.
  DatabaseController::SetDataInLocal("levels", _gameData.levels);

  ReportNiceDay();
}

void LevelManager::LateUpdate() {
  const auto frame = static_cast<float>(time().deltaTime());
  _normalVipElapsedTime += frame;
  _carVipElapsedTime += frame;
}

void LevelManager::OnDestroy() {
  if (Instance != this) return;
  Instance = nullptr;
  DatabaseController::SetLevelBeingPlayed(std::nullopt);
}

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

void LevelManager::ActivateNextPhase(int Phase, bool /*IsUnlocked*/) {
  if (Phase >= static_cast<int>(_phases.size())) return;
  const PhaseModel& phase = _phases[static_cast<std::size_t>(Phase)];
  if (phase.PhaseType != PhaseType::Unlock) return;
  for (const StationModel& station : phase.Stations) {
    if (engine::GameObject* object = station.StationObject.get()) object->SetActive(true);
  }
}

void LevelManager::StationUnlocked() {}

float LevelManager::GetProgress() const { return 0; }

void LevelManager::SetPlayerSpeed(float value) { _playerSpeed = value; }

void LevelManager::SetPlayerCapacity(float value) { _playerCapacity = value; }

void LevelManager::SetPlayerProfitUp(float value) { _playerProfitUp = value; }

UIManager* LevelManager::Interface() const {
  if (UIManager* taken = _uiManager.get()) return taken;
  return UIManager::Instance;
}

engine::GameObject& LevelManager::NewEmptyObject() { return gameObject().scene().CreateGameObject("GameObject"); }

// ---- items ----

engine::GameObject* LevelManager::InstantiateNewObject(ObjectType objectType, engine::Transform& objectTransform) {
  engine::GameObject* parent = ObjectOf(_parentOfObjects);
  for (auto it = _poolingObjectsList.begin(); it != _poolingObjectsList.end(); ++it) {
    if (it->ObjectType != objectType) continue;
    engine::GameObject* item = it->ObjectHandler.get();
    if (!item) continue;  // destroyed while parked
    _poolingObjectsList.erase(it);
    item->SetActive(true);
    item->SetParent(parent);
    item->transform().SetPosition(objectTransform.position());
    item->transform().SetRotation(objectTransform.rotation());
    return item;
  }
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
  gameObjectHandler.SetParent(ObjectOf(_parentOfPassiveObjects));
  // Out of sight along the item's own axes.
  gameObjectHandler.transform().Translate(gameObjectHandler.transform().TransformDirection({100, 100, 100}));
  if (const auto* item = gameObjectHandler.GetComponent<ObjectController>()) {
    AllObjects parked;
    parked.ObjectType = item->ProductType();
    parked.ObjectHandler = &gameObjectHandler;
    _poolingObjectsList.push_back(std::move(parked));
  } else {
    // Without its item component it could come back as any kind; it stays parked unused.
    engine::Log::Warning("Parked object " + gameObjectHandler.Path() + " has no ObjectController; it is not reused");
  }
  gameObjectHandler.SetActive(false);
  return true;
}

// ---- customers and cars ----

engine::GameObject* LevelManager::CallNewCustomer(CustomerType customerType) {
  if (_normalVipElapsedTime > _vipCycle) {
    _normalVipElapsedTime = 0;
    customerType = CustomerType::Vip;
  }
  return HandOutCustomer(customerType, _poolingCustomers, AllCustomersList, _parentOfCustomers.get(), true);
}

engine::GameObject* LevelManager::CallNewCarCustomer(CustomerType customerType) {
  if (_carVipElapsedTime > 4 * _vipCycle) {
    _carVipElapsedTime = 0;
    customerType = CustomerType::Vip;
  }
  return HandOutCustomer(customerType, _poolingCarCustomers, AllCarCustomersList, _parentOfCarCustomers.get(), false);
}

engine::GameObject* LevelManager::HandOutCustomer(CustomerType customerType, std::vector<CustomerPooling>& pool,
                                                  const std::vector<AllCustomers>& templates,
                                                  engine::Transform* spawnPoint, bool activateFirst) {
  // Drawn for every request, also when a parked one is reused.
  const int draw = random().Range(0, 100);
  engine::GameObject* parent = spawnPoint ? &spawnPoint->gameObject() : nullptr;
  const glm::vec3 position = spawnPoint ? spawnPoint->position() : glm::vec3(0);
  const glm::quat rotation = spawnPoint ? spawnPoint->rotation() : glm::quat(1, 0, 0, 0);

  for (auto it = pool.begin(); it != pool.end(); ++it) {
    if (it->CustomerType != customerType) continue;
    engine::GameObject* customer = it->CustomerHandler.get();
    if (!customer) continue;  // destroyed while parked
    pool.erase(it);
    if (activateFirst) customer->SetActive(true);
    customer->SetParent(parent);
    customer->transform().SetPosition(position);
    customer->transform().SetRotation(rotation);
    if (!activateFirst) customer->SetActive(true);
    return customer;
  }

  int runningSum = 0;
  for (const AllCustomers& candidate : templates) {
    if (candidate.CustomerType != customerType) continue;
    runningSum += candidate.VisitingFrequency;
    if (draw < runningSum) {
      if (engine::GameObject* copy =
              engine::Instantiate(engine(), candidate.CustomerTemplate, parent, position, rotation)) {
        return copy;
      }
      break;
    }
  }
  return &NewEmptyObject();
}

bool LevelManager::DestroyCustomer(engine::GameObject& gameObjectHandler, CustomerType customerType) {
  gameObjectHandler.SetParent(ObjectOf(_parentOfPassiveObjects));
  _poolingCustomers.push_back(CustomerPooling{customerType, &gameObjectHandler});
  gameObjectHandler.SetActive(false);
  return true;
}

bool LevelManager::DestroyCarCustomer(engine::GameObject& gameObjectHandler, CustomerType customerType) {
  gameObjectHandler.SetParent(ObjectOf(_parentOfPassiveObjects));
  _poolingCarCustomers.push_back(CustomerPooling{customerType, &gameObjectHandler});
  gameObjectHandler.SetActive(false);
  return true;
}

// ---- pads ----

UpgradableObject LevelManager::GetUpgradableObjectData(const std::string& alias) const {
  if (const UpgradableObject* entry = _currentLevelUpgradableObjectData.UpgradableObjects.Get(alias)) return *entry;
  engine::Log::Error("The save file's shop \"" + currentLevel + "\" has no upgrade pad \"" + alias + "\"");
  return UpgradableObject{};
}

void LevelManager::SetUpgradableObjectData(const UpgradableObject& dataHandler, const std::string& alias) {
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
  if (dataHandler.level == 1) {
    if (UIManager* ui = Interface()) ui->LevelProgressSliderHandler(std::move(savedLevels));
  }
}

// ---- coins ----

void LevelManager::UpdatePlayerCoin(int pValue, PlayerCoinUpdateOption pUpdateOption, bool playEffect) {
  try {
    const int saved = DatabaseController::GetDataFromLocal<int>("playerMoney");
    const int amount = Magnitude(pValue);
    int updated = 0;
    switch (pUpdateOption) {
      case PlayerCoinUpdateOption::Add: {
        if (!PlayerPrefsManager::GetData<bool>(DataType::Boolean, DataKey::UnlockedMillionaireAchievement)) {
          const int total = PlayerPrefsManager::SaveIncrementalOrDecreaseableData<int>(
              IncrementalAndDecreaseableDataType::Int, DataKey::TotalMoney, amount);
          if (total >= kMillionaireCoins) {
            if (SocialController* social = SocialController::Instance) {
              social->AchievementHandler(AchievementName::Millionaire, 100.0, 0, [](bool unlocked) {
                if (unlocked) PlayerPrefsManager::SaveData(DataKey::UnlockedMillionaireAchievement, true);
              });
            }
          }
        }
        updated = SaturatingAdd(saved, amount);
        if (playEffect) {
          if (AudioController* audio = AudioController::Instance) {
            audio->PlayEffect(SoundEffectName::CashRegister, SoundEffectOption::Default);
          }
        }
        break;
      }
      case PlayerCoinUpdateOption::Extract: {
        const long long left = static_cast<long long>(saved) - amount;
        updated = left < 0 ? 0 : static_cast<int>(left);
        break;
      }
      default: return;
    }

    // Coins the file does not hold are not shown: the bar always tells the saved amount.
    if (!DatabaseController::SetDataInLocal("playerMoney", updated)) {
      engine::Log::Error(kCoinSaveError);
      return;
    }
    _playerCoin = updated;
    if (UIManager* ui = Interface()) {
      if (engine::Text* text = ui->playerMoneyBar.text.get()) text->SetText(UIManager::FormatCoinCount(updated));
      ui->MissingTextHandler(pValue, pUpdateOption);
    }
  } catch (const std::exception&) {
    engine::Log::Error(kCoinSaveError);
  }
}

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
      .Field("tutorialArrow", &LevelManager::tutorialArrow)
      .Field("_cooldownUIElement", &LevelManager::_cooldownUIElement)
      .Field("AllProductsList", &LevelManager::AllProductsList)
      .Field("AllCustomersList", &LevelManager::AllCustomersList)
      .Field("AllCarCustomersList", &LevelManager::AllCarCustomersList)
      .Field("_giftMoney", &LevelManager::_giftMoney);
}

ENGINE_REGISTER_COMPONENT(LevelManager)

}  // namespace pizzeria

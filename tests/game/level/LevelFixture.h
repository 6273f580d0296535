/*
 * Sets up a shop for the level manager's tests and records what the manager asks of the interface,
 * the sound and the achievements. The constructor prepares the save folder, the preferences and
 * the recorded services; OpenShop then loads a scene built from JSON, adds the recorded interface
 * and runs one frame. Between the two a test can change the save, and afterwards it drives time
 * with RunSeconds and reads the recorders. Log, database and preferences are set through static
 * calls, so each fixture sets them anew.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioController.h"
#include "game/level/LevelManager.h"
#include "game/persistence/AtomicFile.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/PlayerPrefsManager.h"
#include "game/persistence/SqlitePreferenceStore.h"
#include "game/services/SocialController.h"
#include "game/ui/UIManager.h"
#include "support/ScratchFolder.h"

namespace pizzeria {

using Json = nlohmann::ordered_json;

// Stand-ins that record what the level manager asks of the other parts of the game.
class RecordingInterface : public UIManager {
 public:
  std::vector<std::pair<int, PlayerCoinUpdateOption>> floatingAmounts;
  std::vector<std::optional<LevelDictionary>> sliderRuns;
  void MissingTextHandler(int pValue, PlayerCoinUpdateOption option) override {
    floatingAmounts.emplace_back(pValue, option);
  }
  void LevelProgressSliderHandler(std::optional<LevelDictionary> data) override {
    sliderRuns.push_back(std::move(data));
  }
  struct ModalUpdate {
    UpgradeModalOptions group;
    // Empty when the level just bought is the last one.
    std::optional<FeatureUpgradeLevelCostEarningModel> next;
    FeatureUpgradeLevelCostEarningModel current;
    std::string featureName;
  };
  std::vector<ModalUpdate> modalUpdates;
  // Keeps the callbacks and the claim function instead of running them, so that a test decides
  // when the advertisement ends or the reward is claimed.
  struct OfflineOffer {
    std::int64_t reward;
    AdType adType;
    std::string adName;
    AdCallbacks callbacks;
    std::function<void()> claim;
  };
  std::vector<OfflineOffer> offlineOffers;
  void OfflineRewardModalHandler(std::int64_t reward, AdType adType, const std::string& adName, AdCallbacks callbacks,
                                 std::function<void()> claim) override {
    offlineOffers.push_back({reward, adType, adName, std::move(callbacks), std::move(claim)});
  }
  void UpdateItemOfUpgradeModal(UpgradeModalOptions group, std::optional<FeatureUpgradeLevelCostEarningModel> next,
                                const FeatureUpgradeLevelCostEarningModel& current,
                                const std::string& featureName) override {
    modalUpdates.push_back({group, std::move(next), current, featureName});
  }
};

class RecordingSound : public AudioController {
 public:
  std::vector<std::pair<SoundEffectName, SoundEffectOption>> played;
  void PlayEffect(SoundEffectName name, SoundEffectOption option) override { played.emplace_back(name, option); }
};

class RecordingAchievements : public SocialController {
 public:
  struct Report {
    AchievementName name;
    double value;
    int step;
    // Never run by the recorder; a test calls it with true or false to play the service's answer.
    std::function<void(bool)> callback;
  };
  std::vector<Report> reports;
  void AchievementHandler(AchievementName name, double value, int step, std::function<void(bool)> callback) override {
    reports.push_back({name, value, step, std::move(callback)});
  }
};

// A shop scene with its level manager over a fresh save file, a preference store
// in memory, the test templates, and the interface, sound and achievements
// recorded. The frame time is fixed.
class LevelFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.25;  // exact in binary, so timers add up exactly

  LevelFixture() {
    // Installed first, so that errors logged during the rest of the setup are collected too.
    // Messages below error level are dropped, not passed on to the previous sink.
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    // The folder is set before the database is opened, so that the save lands in this test's
    // scratch folder.
    DatabaseController::SetDataFolder(data.path());
    DatabaseController::DatabaseFileController(Environments::LOCAL);
    PlayerPrefsManager::UseStore(SqlitePreferenceStore::OpenInMemory());
    engine.System<engine::Resources>().SetRoot(std::filesystem::path(PIZZERIA_TEST_ASSETS) / "level");

    // The services live in the persistent scene and exist before any shop is loaded, so they are
    // there when the level manager starts.
    engine::GameObject& services = engine.persistentScene().CreateGameObject("Services");
    achievements = &services.AddComponent<RecordingAchievements>();
    sound = &services.AddComponent<RecordingSound>();
  }
  ~LevelFixture() override {
    // The hooks are static and would outlast the test; empty ones keep a fault set by one test out
    // of the next.
    AtomicFile::SetFaultHook({});
    AtomicFile::SetErrorHook({});
    // The sink captures this fixture and writes to its error list, so it must be taken out before
    // the members are destroyed.
    engine::Log::SetSink(std::move(previousSink_));
  }

  // The shop's scene: spawn and parking nodes, two stations per phase, the level
  // manager. `adjust` changes the level manager's fields before the scene is built.
  static Json ShopScene(const std::function<void(Json& fields)>& adjust = {}) {
    Json fields = {
        {"level", 0},
        {"nextLevel", 1},
        {"_parentOfObjects", "Shop/Items"},
        {"_parentOfPassiveObjects", "Shop/Parked"},
        {"_parentOfCustomers", "Shop/Door"},
        {"_parentOfCarCustomers", "Shop/Road"},
        {"AllProductsList",
         {{{"ObjectType", 0}, {"ObjectTemplate", "level-pizza"}},
          {{"ObjectType", 1}, {"ObjectTemplate", "level-pizza-box"}}}},
        {"AllCustomersList",
         {{{"CustomerType", 0}, {"CustomerTemplate", "level-customer-a"}, {"VisitingFrequency", 70}},
          {{"CustomerType", 0}, {"CustomerTemplate", "level-customer-b"}, {"VisitingFrequency", 30}},
          {{"CustomerType", 1}, {"CustomerTemplate", "level-customer-vip"}, {"VisitingFrequency", 100}}}},
        {"AllCarCustomersList",
         {{{"CustomerType", 0}, {"CustomerTemplate", "level-car"}, {"VisitingFrequency", 100}},
          {{"CustomerType", 1}, {"CustomerTemplate", "level-car-vip"}, {"VisitingFrequency", 100}}}},
        {"_phases",
         {{{"PhaseType", 0}, {"Stations", {{{"StationObject", "Shop/Door-0"}}, {{"StationObject", "Shop/Cash-0"}}}}},
          {{"PhaseType", 0}, {"Stations", {{{"StationObject", "Shop/Door-1"}}, {{"StationObject", "Shop/Cash-1"}}}}},
          {{"PhaseType", 0}, {"Stations", {{{"StationObject", "Shop/Door-2"}}}}}}},
    };
    // Runs before the fields are copied into the hub below; a change made later would not reach
    // the scene.
    if (adjust) adjust(fields);
    Json children = Json::array();
    children.push_back({{"name", "Items"}});
    children.push_back({{"name", "Parked"}});
    children.push_back({{"name", "Door"}, {"transform", {{"position", {5, 0, 1}}, {"rotation", {0, 90, 0}}}}});
    children.push_back({{"name", "Road"}, {"transform", {{"position", {-5, 0, 9}}}}});
    for (const char* station : {"Door-0", "Cash-0", "Door-1", "Cash-1", "Door-2"}) {
      // The stations start inactive, so one found active has been switched on since loading.
      children.push_back({{"name", station}, {"active", false}});
    }
    children.push_back({{"name", "Hub"}, {"components", {{{"type", "LevelManager"}, {"fields", fields}}}}});
    return Json{{"objects", {{{"name", "Shop"}, {"children", children}}}}};
  }

  // Loads the shop (with the interface beside it) and runs its first frame.
  LevelManager& OpenShop(const Json& scene = ShopScene()) {
    std::vector<engine::SceneError> sceneErrors;
    shop = engine.System<engine::SceneManager>().LoadSceneFromJson("level-test", scene, "level-test.json",
                                                                   engine::LoadSceneMode::Additive, &sceneErrors);
    // The ASSERT macros return from a void function and do not compile here, where a reference is
    // returned. The first scene error is added to the message.
    EXPECT_NE(shop, nullptr) << (sceneErrors.empty() ? "" : sceneErrors.front().ToString());
    engine.SetActiveScene(*shop);
    engine::GameObject& canvas = shop->CreateGameObject("Canvas");
    coinText = &canvas.AddComponent<engine::Text>();
    // The interface and its coin text are in place before the first frame, so what the manager
    // shows in that frame is already recorded.
    ui = &canvas.AddComponent<RecordingInterface>();
    ui->playerMoneyBar.text = coinText;
    LevelManager* manager = LevelManager::Instance;
    EXPECT_NE(manager, nullptr);
    engine.RunFrame(kFrame);
    return *manager;
  }

  void RunSeconds(double seconds) {
    // Runs whole frames and rounds up: 0.5 seconds take two frames, 0.6 take three, and 0 takes
    // none.
    for (double t = 0; t < seconds; t += kFrame) engine.RunFrame(kFrame);
  }

  // Reads the save file again on each call, so a result kept from earlier does not follow later
  // changes.
  static GameData Saved() { return DatabaseController::GetDataFromLocal<GameData>(std::nullopt); }
  static void Save(const std::function<void(GameData&)>& change) {
    // Starts from the stored data, so whatever the change leaves alone keeps its value.
    GameData data = Saved();
    change(data);
    ASSERT_TRUE(DatabaseController::WriteGameData(data));
  }

  // Members are destroyed in reverse order, so the engine goes before the error list and the
  // scratch folder.
  testsupport::ScratchFolder data;
  std::vector<std::string> errors;
  engine::Engine engine{1234};
  // The scene, interface and coin text stay null until OpenShop has run; sound and achievements
  // are set by the constructor.
  engine::Scene* shop = nullptr;
  RecordingInterface* ui = nullptr;
  RecordingSound* sound = nullptr;
  RecordingAchievements* achievements = nullptr;
  engine::Text* coinText = nullptr;

 private:
  engine::Log::Sink previousSink_;
};

}  // namespace pizzeria

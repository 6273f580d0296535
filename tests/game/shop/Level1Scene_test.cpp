// The first shop as it ships: the scene builds without a complaint, every pad of the
// shop's save table has exactly one pad in the scene that opens its station first,
// the build-up phases name objects of the scene, and a new save starts at the gift.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/level/LevelManager.h"
#include "game/money/MoneyController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/stations/StationController.h"
#include "game/stations/UpgradeManager.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

const fs::path kAssets = PIZZERIA_SOURCE_ASSETS;
const std::string kShop = "level-1";

Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in);
}

// The level manager's scene values, as the file gives them.
const Json& LevelManagerFields(const Json& scene) {
  for (const Json& object : scene["objects"]) {
    if (!object.contains("components")) continue;
    for (const Json& component : object["components"]) {
      if (component["type"] == "LevelManager") return component["fields"];
    }
  }
  throw std::runtime_error("the shop has no level manager");
}

// A shop scene loaded from the shipped assets over a save file written before it wakes.
class Level1Scene : public ::testing::Test {
 protected:
  Level1Scene() {
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    pizzeria::DatabaseController::SetDataFolder(folder_.path());
    save = pizzeria::DatabaseController::NewGameData();
    engine.System<engine::Resources>().SetRoot(kAssets);
    EXPECT_TRUE(engine.System<engine::PhysicsWorld>().LoadSettings(kAssets / "config/physics.json"));
    EXPECT_TRUE(engine.System<engine::NavigationWorld>().LoadSettings(kAssets / "config/navigation.json"));
  }

  ~Level1Scene() override {
    engine::Log::SetSink(std::move(previousSink_));
    pizzeria::DatabaseController::SetDataFolder({});
  }

  engine::Scene& Load() {
    EXPECT_TRUE(pizzeria::DatabaseController::WriteGameData(save));
    std::vector<engine::SceneError> sceneErrors;
    engine::Scene* loaded =
        engine.System<engine::SceneManager>().LoadScene(kShop, engine::LoadSceneMode::Single, &sceneErrors);
    for (const auto& e : sceneErrors) ADD_FAILURE() << e.file << ": " << e.pointer << ": " << e.message;
    if (!loaded) throw std::runtime_error("the shop scene did not load");
    engine.System<engine::NavigationWorld>().Build(*loaded);
    scene_ = loaded;
    return *loaded;
  }

  void RunSeconds(double seconds) {
    const double until = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < until) engine.RunFrame(1.0 / 60.0);
  }

  engine::GameObject* Find(const std::string& path) const { return scene_ ? scene_->Find(path) : nullptr; }

  template <class T>
  std::vector<T*> All() const {
    std::vector<T*> found;
    for (const auto& root : scene_->roots()) {
      for (T* component : root->GetComponentsInChildren<T>(true)) found.push_back(component);
    }
    return found;
  }

  engine::Engine engine{7};
  pizzeria::GameData save;
  std::vector<std::string> errors;

 private:
  testsupport::ScratchFolder folder_;
  engine::Log::Sink previousSink_;
  engine::Scene* scene_ = nullptr;
};

TEST_F(Level1Scene, LoadsAndRunsWithoutErrors) {
  Load();
  RunSeconds(5);
  for (const auto& error : errors) ADD_FAILURE() << "logged: " << error;
  EXPECT_NE(pizzeria::LevelManager::Instance, nullptr);
  EXPECT_TRUE(engine.System<engine::NavigationWorld>().isBuilt());
}

// Every key of the shop's save table is sold by one pad, whose first level opens
// the station, and every station with upgrades is the one its key's pad opens.
TEST_F(Level1Scene, EveryAliasHasOnePadThatUnlocksFirst) {
  Load();
  const auto& table = pizzeria::GameDataHelpers::LevelData();
  const auto* shop = table.Get(kShop);
  ASSERT_NE(shop, nullptr);

  std::map<std::string, std::vector<pizzeria::UpgradeManager*>> pads;
  for (auto* pad : All<pizzeria::UpgradeManager>()) pads[pad->alias()].push_back(pad);

  std::set<std::string> aliases;
  for (const auto& [alias, record] : shop->UpgradableObjects) {
    aliases.insert(alias);
    SCOPED_TRACE(alias);
    ASSERT_EQ(pads[alias].size(), 1u);
    const pizzeria::UpgradeManager& pad = *pads[alias].front();
    ASSERT_FALSE(pad.levels().empty());
    bool opens = false;
    for (const auto& entry : pad.levels().front().upgrades) {
      opens = opens || entry.UpgradeParameter == pizzeria::UpgradeParameters::Unlock;
    }
    EXPECT_TRUE(opens) << "the first level does not unlock the station";
    for (std::size_t i = 1; i < pad.levels().size(); ++i) {
      for (const auto& entry : pad.levels()[i].upgrades) {
        EXPECT_NE(entry.UpgradeParameter, pizzeria::UpgradeParameters::Unlock) << "level " << i << " unlocks again";
      }
      EXPECT_GT(pad.levels()[i].UpgradePrice, 0) << "level " << i;
    }
    EXPECT_GT(pad.levels().front().UpgradePrice, 0);
    EXPECT_NE(pad.stationHandler(), nullptr) << "the pad opens nothing";
  }
  for (const auto& [alias, list] : pads) EXPECT_TRUE(aliases.count(alias)) << "a pad sells \"" << alias << "\"";

  for (auto* station : All<pizzeria::StationController>()) {
    if (station->alias().empty()) continue;
    SCOPED_TRACE(station->gameObject().Path());
    ASSERT_EQ(pads[station->alias()].size(), 1u) << "the station's alias has no pad";
    EXPECT_EQ(pads[station->alias()].front()->stationHandler(), &station->gameObject());
  }
}

// The phases only become playable if each names objects that exist and each pad
// of the shop appears in exactly one unlock phase.
TEST_F(Level1Scene, PhasesNameObjectsOfTheShop) {
  Load();
  const Json scene = ReadJson(kAssets / "scenes" / (kShop + ".json"));
  const Json& phases = LevelManagerFields(scene)["_phases"];
  const Json language = ReadJson(kAssets / "Localization/LanguagePackages/en.json");
  ASSERT_FALSE(phases.empty());

  std::map<std::string, int> padPhases;
  for (std::size_t p = 0; p < phases.size(); ++p) {
    SCOPED_TRACE("phase " + std::to_string(p));
    const Json& stations = phases[p]["Stations"];
    ASSERT_FALSE(stations.empty());
    const bool unlock = phases[p]["PhaseType"] == 0;
    for (const Json& station : stations) {
      const std::string object = station["StationObject"];
      const std::string center = station["CenterOfStation"];
      ASSERT_NE(Find(object), nullptr) << object;
      ASSERT_NE(Find(center), nullptr) << center;
      if (station["IsTutorialActive"] == true) {
        const std::string caption = station["AliasForTutorialText"];
        EXPECT_TRUE(language.contains(caption)) << "caption " << caption;
      }
      if (unlock) {
        auto* pad = Find(object)->GetComponent<pizzeria::UpgradeManager>();
        ASSERT_NE(pad, nullptr) << object << " is not a pad";
        // The tutorial lock lets through the pad standing at the station's centre.
        EXPECT_EQ(center, object);
        ++padPhases[pad->alias()];
      } else {
        EXPECT_NE(station["tutorialOption"], 0) << "a guided step watches nothing";
        EXPECT_FALSE(station.value("lockOtherUpgrades", false)) << "a step would lock every pad";
      }
    }
  }
  for (const auto& [alias, record] : pizzeria::GameDataHelpers::LevelData().Get(kShop)->UpgradableObjects) {
    EXPECT_EQ(padPhases[alias], 1) << alias;
  }
}

TEST_F(Level1Scene, NewSaveStartsAtTheGiftPile) {
  Load();
  RunSeconds(0.1);
  auto* level = pizzeria::LevelManager::Instance;
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->CurrentPhase(), 0);
  EXPECT_EQ(level->GiftMoney(), 180);
  engine::GameObject* gift = Find("Shop/Gift Money");
  ASSERT_NE(gift, nullptr);
  EXPECT_TRUE(gift->activeInHierarchy());
  EXPECT_EQ(gift->GetComponent<pizzeria::MoneyController>()->earnedMoney(), 180);
  EXPECT_EQ(level->PlayerCoin(), 0);
}

}  // namespace

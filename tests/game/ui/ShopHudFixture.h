#pragma once

// The game's own HUD template over a small shop: a level manager for one of the
// four shops, the analytics, attribution and review services recording what they
// are sent, and an assets folder that holds the shipped templates, pictures and
// language packages and the shop scenes a test names (so that those shops can be
// entered).

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>

#include "HudFixture.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/level/LevelManager.h"
#include "game/persistence/GameData.h"
#include "game/services/AnalyticsController.h"
#include "game/services/AttributionController.h"
#include "game/services/InAppReview.h"
#include "game/services/ServicesConfig.h"
#include "support/AttributionTokens.h"

namespace hudtest {

class ShopHudFixture : public HudFixture {
 protected:
  ShopHudFixture() {
    testsupport::UseAttributionTokens();
    engine::GameObject& platform = engine.persistentScene().CreateGameObject("Platform");
    platform.SetActive(false);
    analytics = &platform.AddComponent<pizzeria::AnalyticsController>();
    attribution = &platform.AddComponent<pizzeria::AttributionController>();
    attribution->appToken = "local-app";
    review = &platform.AddComponent<pizzeria::InAppReview>();
    platform.SetActive(true);
  }
  ~ShopHudFixture() override { pizzeria::ServicesConfig::SetCurrent({}); }

  // The assets folder: the shipped one's folders, and a scene file for every shop named.
  void ShipScenes(std::initializer_list<const char*> shops) {
    const std::filesystem::path shipped = PIZZERIA_SOURCE_ASSETS;
    for (const char* folder : {"templates", "icons", "animations", "Localization", "config"}) {
      std::filesystem::create_directory_symlink(shipped / folder, assets / folder);
    }
    for (const char* name : shops) assets.Write(std::string("scenes/") + name + ".json", R"({"objects": []})");
    engine.System<engine::Resources>().SetRoot(assets.path());
    scenesShipped_ = true;
  }

  static void Save(const std::function<void(pizzeria::GameData&)>& change) {
    auto data = pizzeria::DatabaseController::GetDataFromLocal<pizzeria::GameData>(std::nullopt);
    change(data);
    ASSERT_TRUE(pizzeria::DatabaseController::WriteGameData(data));
  }
  static pizzeria::LevelModel SavedShop(const std::string& key) {
    return *pizzeria::DatabaseController::GetDataFromLocal<pizzeria::GameData>(std::nullopt).levels.Get(key);
  }
  // The first `count` pads of a shop bought in the save file.
  static void Buy(const std::string& shopKey, int count) {
    Save([&](pizzeria::GameData& data) {
      int left = count;
      for (auto& [alias, pad] : data.levels.Get(shopKey)->UpgradableObjects) pad.level = left-- > 0 ? 1 : 0;
    });
  }

  // The shop `level` (0 to 3) unlocking `nextLevel`, with the HUD loaded before its level manager.
  static Json ShopScene(int level, int nextLevel) {
    return Json{{"objects",
                 {{{"name", "Localization"}, {"components", {Component("LocalizationController")}}},
                  {{"name", "Interface"},
                   {"components", {Component("HudLoader", {{"hudTemplate", "hud"}, {"levelManager", "Shop/Hub"}})}}},
                  {{"name", "Shop"},
                   {"children",
                    {{{"name", "Hub"},
                      {"components", {Component("LevelManager", {{"level", level}, {"nextLevel", nextLevel}})}}}}}}}}};
  }
  void OpenShop(int level = 0, int nextLevel = 1) {
    if (!scenesShipped_) ShipScenes({"level-1"});
    Open(ShopScene(level, nextLevel));
  }

  pizzeria::UIManager& Ui() const { return *pizzeria::UIManager::Instance; }
  engine::Slider& Slider() const { return *Ui().levelMapProgressSlider; }
  std::string SliderText() const { return Ui().levelMapProgressSliderText->text(); }
  bool SlidIn() const {
    const engine::Animator& animator = *Ui().levelMapProgressSliderAnimator;
    return animator.GetBool("SlideIn") && !animator.GetBool("SlideOut");
  }
  bool MarkShown() const { return Ui().exclamationPoint->activeSelf(); }
  int UnlockEvents() const {
    int count = 0;
    for (const auto& event : analytics->sentEvents()) count += event.eventName == "LevelUnlock";
    return count;
  }

  testsupport::ScratchFolder assets;
  pizzeria::AnalyticsController* analytics = nullptr;
  pizzeria::AttributionController* attribution = nullptr;
  pizzeria::InAppReview* review = nullptr;

 private:
  bool scenesShipped_ = false;
};

}  // namespace hudtest

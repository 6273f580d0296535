#pragma once

// A shipped shop scene loaded from the game's assets over a save file written just
// before it wakes, with the physics and navigation settings the game uses. Errors
// logged while the test runs are collected in `errors`; the scene's own loading
// errors fail the test.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/persistence/DatabaseController.h"
#include "support/ScratchFolder.h"

namespace testsupport {

class ShippedShopFixture : public ::testing::Test {
 protected:
  inline static const std::filesystem::path kGameAssets = PIZZERIA_SOURCE_ASSETS;
  static constexpr double kFrame = 1.0 / 60.0;

  explicit ShippedShopFixture(std::uint64_t seed) : engine(seed) {
    previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    pizzeria::DatabaseController::SetDataFolder(folder_.path());
    save = pizzeria::DatabaseController::NewGameData();
    engine.System<engine::Resources>().SetRoot(kGameAssets);
    EXPECT_TRUE(engine.System<engine::PhysicsWorld>().LoadSettings(kGameAssets / "config/physics.json"));
    EXPECT_TRUE(engine.System<engine::NavigationWorld>().LoadSettings(kGameAssets / "config/navigation.json"));
  }

  ~ShippedShopFixture() override {
    engine::Log::SetSink(std::move(previousSink_));
    pizzeria::DatabaseController::SetDataFolder({});
  }

  // Writes `save` (unless the file on disk is to stay), loads the shop and builds its
  // navigation mesh. Throws when the scene does not load.
  engine::Scene& LoadShop(const std::string& shopKey, bool writeSave = true) {
    if (writeSave) {
      EXPECT_TRUE(pizzeria::DatabaseController::WriteGameData(save)) << "the save was not written";
    }
    std::vector<engine::SceneError> sceneErrors;
    engine::Scene* loaded =
        engine.System<engine::SceneManager>().LoadScene(shopKey, engine::LoadSceneMode::Single, &sceneErrors);
    for (const auto& e : sceneErrors) ADD_FAILURE() << e.file << ": " << e.pointer << ": " << e.message;
    if (!loaded) throw std::runtime_error("the shop scene " + shopKey + " did not load");
    engine.System<engine::NavigationWorld>().Build(*loaded);
    scene_ = loaded;
    return *loaded;
  }

  void RunSeconds(double seconds) {
    const double until = engine.time().time() + seconds - 1e-9;
    while (engine.time().time() < until) engine.RunFrame(kFrame);
  }

  // Runs until the condition holds, at most `limit` seconds; false if it never did.
  template <class Condition>
  bool RunUntil(Condition condition, double limit) {
    const double until = engine.time().time() + limit;
    while (!condition()) {
      if (engine.time().time() > until) return false;
      engine.RunFrame(kFrame);
    }
    return true;
  }

  // The loaded shop; null before LoadShop.
  engine::Scene* shopScene() const { return scene_; }

  engine::Engine engine;
  pizzeria::GameData save;
  std::vector<std::string> errors;

 private:
  ScratchFolder folder_;
  engine::Log::Sink previousSink_;
  engine::Scene* scene_ = nullptr;
};

}  // namespace testsupport

// The game's run as the executable drives it: settings files that stop the start, and
// an error that reaches the frame loop.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/boot/GameApp.h"
#include "game/boot/LaunchOptions.h"
#include "support/ErrorLog.h"
#include "support/ScratchFolder.h"

namespace {

using testsupport::ErrorLog;

// A copy of the small test shop with its own data folder.
struct SmallShop {
  testsupport::ScratchFolder folder;
  pizzeria::LaunchOptions options;

  SmallShop() {
    std::filesystem::copy(std::filesystem::path(PIZZERIA_TEST_ASSETS) / "scene-cli", folder / "assets",
                          std::filesystem::copy_options::recursive);
    options.assetsDir = (folder / "assets").string();
    options.dataDir = (folder / "data").string();
    options.scene = "cli-shop";
    options.headless = true;
    options.fast = true;
    options.seconds = 0.5;
  }
};

struct SettingsCase {
  const char* name;
  const char* file;
  const char* text;
  const char* detail;  // what the settings reader says about the file
};

void PrintTo(const SettingsCase& c, std::ostream* out) { *out << c.name; }

class UnreadableSettings : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(UnreadableSettings, StopTheStartWithTheFileNamed) {
  const SettingsCase& c = GetParam();
  SmallShop shop;
  shop.folder.Write(std::string("assets/config/") + c.file, c.text);
  ErrorLog log;
  pizzeria::GameApp app(shop.options);
  EXPECT_EQ(app.Run(), 3);
  const std::string file = (shop.folder / "assets" / "config" / c.file).string();
  EXPECT_TRUE(log.Has("the game does not start: " + file + " cannot be used")) << log.All();
  EXPECT_TRUE(log.Has(c.detail)) << log.All();
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableSettings,
    ::testing::Values(SettingsCase{"PhysicsNotJson", "physics.json", "{\"layers\": [", "physics.json"},
                      SettingsCase{"PhysicsLayersNotAList", "physics.json", "{\"layers\": 3}", "/layers"},
                      SettingsCase{"NavigationNotJson", "navigation.json", "[[", "navigation.json"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(GameRun, WithoutSettingsFilesKeepsTheEngineDefaults) {
  SmallShop shop;
  ErrorLog log;
  pizzeria::GameApp app(shop.options);
  EXPECT_EQ(app.Run(), 0) << log.All();
}

// An object name that is not UTF-8 cannot be written as JSON: the inspector dump throws
// from the frame loop itself, outside every component and system.
TEST(GameRun, AnErrorThatReachesTheFrameLoopStopsTheRunWithItsMessage) {
  SmallShop shop;
  shop.options.dump = (shop.folder / "dump.json").string();
  shop.options.at = 0.2;
  ErrorLog log;
  pizzeria::GameApp app(shop.options);
  app.engine().persistentScene().CreateGameObject("\xff");
  EXPECT_EQ(app.Run(), 4);
  EXPECT_TRUE(log.Has("the game stopped in its frame loop: ")) << log.All();
}

}  // namespace

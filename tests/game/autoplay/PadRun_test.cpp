/*
 * Lets the autoplay bot cross a wide floor to an upgrade pad and checks that it pays for two
 * levels in a row without logging that nothing happens there. The fixture prepares the scene and
 * hooks the log before the run starts, and the test then reads the pad's level, the coins left and
 * the captured messages.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../pads/PadFixture.h"
#include "AutoplayFixture.h"
#include "engine/core/Log.h"

namespace autoplaytest {
namespace {

// A pad far across the floor from the character, with coins for two of its levels.
class PadRunTest : public AutoplayFixture {
 protected:
  PadRunTest() {
    engine.System<engine::Resources>().SetRoot(padtest::PadAssets());
    Json& level = scene["objects"][0]["components"][0]["fields"];
    level["AllProductsList"] = Json::array({{{"ObjectType", 0}, {"ObjectTemplate", "pizza"}}});
    level["_cooldownUIElement"] = "Countdown";
    Json countdown = Object("Countdown", {0, 0, 0}, Json::array({Component("RectTransform"), Component("Slider")}));
    countdown["active"] = false;
    Add(countdown);
    Add(Object("Sounds", {0, 0, 0}, Json::array({Component("RecordingAudio")})));
    previous_ = engine::Log::SetSink([this](engine::LogLevel logLevel, std::string_view text) {
      messages.emplace_back(text);
      if (previous_) previous_(logLevel, text);
    });
  }
  // The sink's lambda holds this fixture's address, so the earlier sink must be back before the
  // message list is destroyed.
  ~PadRunTest() override { engine::Log::SetSink(std::move(previous_)); }

  std::vector<std::string> messages;

 private:
  engine::Log::Sink previous_;
};

TEST_F(PadRunTest, ALongWalkToAPadIsNoWaitAndItsNextLevelFollows) {
  AddFloor({20, 0.1f, 20});
  Add(padtest::PadFromTemplate(
      "Pad", {7, 0, 7},
      {{"_alias", "table-1"}, {"_levels", Json::array({padtest::PadLevel(100), padtest::PadLevel(200)})}}));
  AddPlayer({-8, 0, -8});
  // Enough for both levels with a remainder: 400 - 100 - 200 leaves the 100 coins expected below.
  save.playerMoney = 400;
  Start();
  // About 21 units to walk: longer than the bot waits at a place where nothing happens.
  RunSeconds(22);
  EXPECT_EQ(Get<pizzeria::UpgradeManager>("Pad").currentLevel(), 2);
  EXPECT_EQ(pizzeria::LevelManager::Instance->PlayerCoin(), 100);
  for (const std::string& message : messages) EXPECT_EQ(message.find("nothing happens"), std::string::npos) << message;
}

}  // namespace
}  // namespace autoplaytest

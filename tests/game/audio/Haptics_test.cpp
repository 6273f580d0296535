// Vibration follows the stored switch, read once and again only after the settings
// mark it stale, and reaches a controller's motors when one is there.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Rumble.h"
#include "game/audio/Haptics.h"
#include "game/persistence/DatabaseController.h"
#include "support/ScratchFolder.h"

namespace {

using pizzeria::DatabaseController;
using pizzeria::Haptics;

// Ownership of the device passes to the engine, so it writes the durations into a vector that the
// test holds and can read afterwards.
class RecordingMotors : public engine::RumbleDevice {
 public:
  explicit RecordingMotors(std::vector<int>& durations) : durations_(durations) {}
  bool Rumble(float, float, int milliseconds) override {
    durations_.push_back(milliseconds);
    return true;
  }

 private:
  std::vector<int>& durations_;
};

class HapticsTest : public ::testing::Test {
 protected:
  HapticsTest() { DatabaseController::SetDataFolder(folder_.path()); }
  // The folder setting is static, so it is cleared for whichever test comes next.
  ~HapticsTest() override { DatabaseController::SetDataFolder({}); }

  // Writes the save directly and tells Haptics nothing, which lets the tests separate a changed
  // file from a switch marked stale.
  void StoreSwitch(bool on) {
    pizzeria::GameData save = DatabaseController::NewGameData();
    save.hapticEffectActive = on;
    ASSERT_TRUE(DatabaseController::WriteGameData(save));
  }
  // The tests never clear this list, so their expected sizes count every request since the engine
  // was made.
  const std::vector<engine::Rumble::Request>& requests() { return engine.System<engine::Rumble>().requests(); }

  testsupport::ScratchFolder folder_;
  engine::Engine engine;
};

TEST_F(HapticsTest, EveryPatternIsRecordedAndFeltOnlyWithMotors) {
  StoreSwitch(true);
  Haptics::Initialize(engine);
  Haptics::Pop();
  std::vector<int> felt;
  engine.System<engine::Rumble>().Install(std::make_unique<RecordingMotors>(felt));
  Haptics::Nope();
  Haptics::Increase();
  Haptics::Decrease();
  Haptics::NegativeEffect();
  // One request from before the motors were installed and four from after.
  ASSERT_EQ(requests().size(), 5u);
  EXPECT_EQ(requests()[0].pattern, "Pop");
  EXPECT_EQ(requests()[0].milliseconds, 50) << "an item landing is a 50 ms buzz";
  EXPECT_FALSE(requests()[0].felt) << "without a controller the request is only written down";
  for (size_t i = 1; i < requests().size(); ++i) {
    EXPECT_TRUE(requests()[i].felt) << requests()[i].pattern;
    EXPECT_GT(requests()[i].milliseconds, 0) << requests()[i].pattern;
  }
  // The Pop made before Install is not replayed, so the motors ran four times for five requests.
  EXPECT_EQ(felt.size(), 4u);
}

TEST_F(HapticsTest, TheSwitchIsReadOnceAndAgainAfterItIsMarkedStale) {
  StoreSwitch(false);
  Haptics::Initialize(engine);
  Haptics::Pop();
  EXPECT_TRUE(requests().empty()) << "the switch is off";

  StoreSwitch(true);
  Haptics::Pop();
  EXPECT_TRUE(requests().empty()) << "the known value holds until the settings say it changed";

  Haptics::MarkSwitchStale();
  Haptics::Pop();
  EXPECT_EQ(requests().size(), 1u);

  StoreSwitch(false);
  Haptics::MarkSwitchStale();
  Haptics::Increase();
  // Still the one request from before: Increase read the switch again, found it off and recorded
  // nothing.
  EXPECT_EQ(requests().size(), 1u);
}

// MarkSwitchStale is never called here, so Initialize alone has to discard the value known from
// the first shop. The single request at the end belongs to the second Pop.
TEST_F(HapticsTest, ANewShopReadsTheSwitchAfresh) {
  StoreSwitch(false);
  Haptics::Initialize(engine);
  Haptics::Pop();
  StoreSwitch(true);
  Haptics::Initialize(engine);  // the next shop's level manager
  Haptics::Pop();
  EXPECT_EQ(requests().size(), 1u);
}

}  // namespace

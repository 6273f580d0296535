/*
 * Tests the text scripts that stand in for touches and key presses, both as text and while they
 * play. Parsing gives timed entries, or an error that names the file and line. A player attached
 * to the engine feeds the entries that are due to Input as frames run, by game time unless the
 * script asks for the real clock. The tests read back what Input reports, so the expected lists
 * also rest on its rule of showing one touch phase a frame.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/device/DeviceFactsHeadless.h"
#include "engine/device/DeviceFactsSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputScriptPlayer.h"

using engine::InputScript;
using engine::InputScriptPlayer;
using engine::KeyCode;

namespace {

// For scripts that should parse. A failure is reported with the parser's message, and an empty
// script is returned so that the caller can go on.
InputScript Parsed(const char* text) {
  std::string error;
  auto script = InputScript::Parse(text, "walk.txt", error);
  EXPECT_TRUE(script) << error;
  return script.value_or(InputScript{});
}

class ScriptedRun : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;
  engine::Engine engine;
  // Install hands back the installed object, which lets a test change the screen size. This must
  // stay below engine, which its initializer uses.
  engine::DeviceFactsHeadless& device =
      engine.System<engine::DeviceFactsSystem>().Install(std::make_unique<engine::DeviceFactsHeadless>());
  engine::Input& input = engine.System<engine::Input>();

  // What the first finger and Escape do in each frame, as "phase x,y" or "-".
  std::vector<std::string> Run(const char* text, int frames) {
    // Attached before the first frame, so an event at time 0 already shows in the first entry.
    auto player = InputScriptPlayer::Attach(engine, Parsed(text));
    std::vector<std::string> seen;
    for (int i = 0; i < frames; ++i) {
      engine.RunFrame(kFrame);
      std::string s = "-";
      if (input.touchCount() > 0) {
        // Indexed by the number of the phase, so the names have to keep the order of the
        // enumerators.
        static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
        const auto t = input.GetTouch(0);
        s = std::string(names[static_cast<int>(t.phase)]) + " " + std::to_string(static_cast<int>(t.position.x)) + "," +
            std::to_string(static_cast<int>(t.position.y));
      }
      // Notes the press and not the hold, so a key shows in one entry however long it is down.
      if (input.GetKeyDown(KeyCode::Escape)) s += " Escape";
      seen.push_back(s);
    }
    // Kept in the fixture because the player is local to this call.
    finished = player->finished();
    return seen;
  }
  bool finished = false;
};

}  // namespace

TEST_F(ScriptedRun, DrivesTheFingerFrameByFrame) {
  // Frames end at 1/60, 2/60, ...: an event plays in the first frame at or after its time.
  const auto seen = Run(R"(# walk right, then back out of a menu
      0.05 down 540 400
      0.0833 move 640 400     # frame 5 ends at 0.0833...
      0.1 up 640 400
      0.1 key Escape
  )",
                        8);
  // 0.05 is due in frame 3 (3/60), 0.0833 in frame 5 (5/60 = 0.08333) and 0.1 in frame 6. Frame 4
  // brings nothing new and reads Stationary. The up and the key share a time and so land in one
  // frame.
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "-", "Began 540,400", "Stationary 540,400", "Moved 640,400",
                                            "Ended 640,400 Escape", "-", "-"}));
  EXPECT_TRUE(finished);
}

TEST_F(ScriptedRun, ATapTakesTwoFrames) {
  // A tap is read as a down and an up. Each gets a frame of its own, or the touch would be over
  // before a game could see it begin.
  const auto seen = Run("0 tap 10 20\n", 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"Began 10,20", "Ended 10,20", "-"}));
}

TEST_F(ScriptedRun, PositionsAreScaledToTheRealScreen) {
  device.SetScreenSize({540, 960});
  // The script is written for 1080 by 1920 and the screen is half that each way, so (1000, 1800)
  // lands on (500, 900).
  const auto seen = Run("screen 1080 1920\n0 down 1000 1800\n", 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"Began 500,900"}));
}

TEST_F(ScriptedRun, PausedGameTimeHoldsEventsBack) {
  engine.time().SetTimeScale(0);
  auto player = InputScriptPlayer::Attach(engine, Parsed("0.05 down 1 1\n"));
  // Ten frames last 10/60 = 0.17 seconds, well past 0.05, but at a time scale of 0 the game clock
  // gains nothing.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 0);
  engine.time().SetTimeScale(1);
  // Three frames add 3/60 = 0.05 of game time, just enough for the event to be due.
  for (int i = 0; i < 3; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(player->finished());
}

TEST_F(ScriptedRun, ARealClockPlaysEventsWhileTheGameIsPaused) {
  engine.time().SetTimeScale(0);
  auto player = InputScriptPlayer::Attach(engine, Parsed("clock real\n0.05 down 1 1\n"));
  // The same ten frames as in the paused test, but on the real clock their 0.17 seconds count and
  // the event at 0.05 plays.
  for (int i = 0; i < 10; ++i) engine.RunFrame(kFrame);
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_TRUE(player->finished());
}

TEST(InputScriptFormat, ReadsEveryCommand) {
  const InputScript script = Parsed(R"(
    screen 1080 1920
    0.5 down 1 2 finger 1
    0.5 move 3 4
    1 up 3 4
    1 cancel finger 2
    2 keydown w
    3 keyup W
    4 tap 5 6
    5 key F12
  )");
  using Type = engine::InputEvent::Type;
  std::vector<Type> types;
  // Eight timed lines give ten entries, because tap adds a down and an up and key adds a press and
  // a release.
  for (const auto& e : script.entries()) types.push_back(e.event.type);
  EXPECT_EQ(types, (std::vector<Type>{Type::TouchDown, Type::TouchMove, Type::TouchUp, Type::TouchCancel, Type::KeyDown,
                                      Type::KeyUp, Type::TouchDown, Type::TouchUp, Type::KeyDown, Type::KeyUp}));
  EXPECT_EQ(script.entries()[0].event.finger, 1);
  EXPECT_EQ(script.entries()[3].event.finger, 2);
  // Written as a small w in the script, so key names are read without regard to case.
  EXPECT_EQ(script.entries()[4].event.key, KeyCode::W);
  EXPECT_EQ(script.entries()[0].line, 3);
  ASSERT_TRUE(script.screen());
  EXPECT_EQ(*script.screen(), glm::vec2(1080, 1920));
}

TEST(InputScriptFormat, BadLinesAreReportedWithFileAndLine) {
  // Blank lines count towards the line number, as in the second case, and nan is refused although
  // strtod would read it as a number. The screen and clock settings have to come before the
  // events.
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"0.5 down 1\n", "walk.txt:1: \"down\" needs a position X Y"},
      {"\n\n1 jump 1 2\n", "walk.txt:3: unknown command \"jump\""},
      {"soon down 1 2\n", "walk.txt:1: expected a time"},
      {"2 down 1 2\n1 up 1 2\n", "walk.txt:2: the time goes back"},
      {"-1 down 1 2\n", "walk.txt:1: a time cannot be negative"},
      {"1 key Hyper\n", "walk.txt:1: unknown key \"Hyper\""},
      {"1 down 1 2 finger x\n", "walk.txt:1: a finger is a whole number"},
      {"1 down 1 2 3\n", "walk.txt:1: unexpected \"3\""},
      {"1 down nan 2\n", "walk.txt:1: the position must be two numbers"},
      {"1 down 1 2\nscreen 1 1\n", "walk.txt:2: \"screen W H\" must come once"},
      {"1\n", "walk.txt:1: a time needs a command"},
      {"clock wall\n", "walk.txt:1: expected \"clock real\" or \"clock game\""},
      {"1 down 1 2\nclock real\n", "walk.txt:2: \"clock real\" or \"clock game\" must come before"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::Parse(c.text, "walk.txt", error)) << c.text;
    // Searching backwards from position 0 can match only at the start, so the message is a
    // required beginning and the parser may add more after it.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
  }
}

TEST(InputScriptFormat, LoadsAFileAndNamesAMissingOne) {
  const std::string path = ::testing::TempDir() + "input_script_test.txt";
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before Load opens it. The carriage return must not spoil the last number.
  std::ofstream(path) << "0.25 tap 1 2\r\n";  // written on another system
  std::string error;
  auto script = InputScript::Load(path, error);
  ASSERT_TRUE(script) << error;
  EXPECT_EQ(script->entries().size(), 2u);
  std::remove(path.c_str());

  // The file was removed just above, so the same path now stands for a missing one.
  EXPECT_FALSE(InputScript::Load(path, error));
  EXPECT_NE(error.find(path), std::string::npos);
}

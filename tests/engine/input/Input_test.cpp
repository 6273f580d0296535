/*
 * Checks how queued input becomes the state that a frame sees. Events queued between frames are
 * applied when the next frame runs, except for those that would hide a phase or a key press, which
 * wait for a later frame. The fixture's tests therefore queue, run a frame and then read. They
 * also cover the mouse acting as a finger, the loss of focus, and the joystick direction made from
 * keys and stick. A last test reads key names back.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

class InputTest : public ::testing::Test {
 protected:
  // Must stay above input, whose initializer asks the engine for the system.
  engine::Engine engine;
  Input& input = engine.System<Input>();

  void Frame() { engine.RunFrame(1.0 / 60.0); }
  // The first finger's phase this frame, or "none".
  std::string First() {
    if (input.touchCount() == 0) return "none";
    // Indexed by the number of the phase, so this order has to match the enumerators of
    // TouchPhase.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    return names[static_cast<int>(input.GetTouch(0).phase)];
  }
};

}  // namespace

TEST_F(InputTest, AFingerGoesThroughItsPhasesFrameByFrame) {
  input.QueueTouchDown(0, {100, 200});
  Frame();
  EXPECT_EQ(First(), "Began");
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(100, 200));
  Frame();
  EXPECT_EQ(First(), "Stationary");
  input.QueueTouchMove(0, {130, 200});
  input.QueueTouchMove(0, {150, 190});
  Frame();
  EXPECT_EQ(First(), "Moved");
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(150, 190));
  // Measured from the last frame's position: (150, 190) - (100, 200) = (50, -10).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(50, -10)) << "two moves in one frame add up";
  // The up has a position of its own, 10 beyond the last move, and the ended touch must report
  // that one.
  input.QueueTouchUp(0, {160, 190});
  Frame();
  EXPECT_EQ(First(), "Ended");
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(160, 190));
  // An ended finger can be read for one frame and is dropped in the next.
  Frame();
  EXPECT_EQ(First(), "none");
}

TEST_F(InputTest, AQuickTapBetweenTwoFramesIsNotLost) {
  input.QueueTouchDown(0, {10, 10});
  input.QueueTouchUp(0, {12, 10});
  input.QueueTouchDown(0, {50, 50});  // a second tap, also before the frame
  input.QueueTouchUp(0, {50, 50});
  std::vector<std::string> phases;
  // Four events of one finger wait at the start, and each frame takes one of them, so the second
  // tap begins only after the first has been seen to end. The fifth frame finds nothing left.
  for (int i = 0; i < 5; ++i) {
    Frame();
    phases.push_back(First());
  }
  EXPECT_EQ(phases, (std::vector<std::string>{"Began", "Ended", "Began", "Ended", "none"}));
}

TEST_F(InputTest, AMoveInTheFrameItsFingerCameDownWaitsForTheNextFrame) {
  // The joystick centres on where a touch began: a drag that arrives with its down must
  // not move that centre to the drag's end.
  input.QueueTouchDown(0, {540, 700});
  input.QueueTouchMove(0, {540, 900});
  Frame();
  EXPECT_EQ(First(), "Began");
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(540, 700));
  Frame();
  EXPECT_EQ(First(), "Moved");
  // The move that waited arrives whole: 900 - 700 = 200.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(0, 200));
}

TEST_F(InputTest, TouchZeroIsTheFingerThatCameDownFirst) {
  // The higher id comes down first, so a list sorted by id would fail here.
  input.QueueTouchDown(7, {1, 1});
  Frame();
  input.QueueTouchDown(3, {2, 2});
  Frame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 7);
  input.QueueTouchUp(7, {1, 1});
  Frame();
  // Two frames are needed: the first still lists finger 7 as Ended, and the second has dropped it,
  // which moves finger 3 to index 0.
  Frame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.GetTouch(0).fingerId, 3);
  EXPECT_EQ(input.GetTouch(5).phase, TouchPhase::Canceled) << "a missing touch reads as an empty one";
}

TEST_F(InputTest, TheMouseActsAsTheFirstFingerWhileItsButtonIsHeld) {
  input.QueueMouseMove({5, 5});  // hovering is not a touch
  Frame();
  EXPECT_EQ(First(), "none");
  // The press begins the touch. From here until the release, mouse moves count as moves of that
  // finger.
  input.QueueMouseButton(true, {10, 20});
  Frame();
  EXPECT_EQ(First(), "Began");
  EXPECT_EQ(input.GetTouch(0).fingerId, Input::kMouseFinger);
  input.QueueMouseMove({30, 20});
  Frame();
  EXPECT_EQ(First(), "Moved");
  input.QueueMouseButton(false, {30, 20});
  Frame();
  EXPECT_EQ(First(), "Ended");
}

TEST_F(InputTest, LosingFocusCancelsFingersAndReleasesKeys) {
  input.QueueTouchDown(0, {10, 10});
  input.QueueKeyDown(KeyCode::W);
  Frame();
  // Takes the finger away from where it came down, so the check below can tell that a canceled
  // touch reports its last position, not its first.
  input.QueueTouchMove(0, {40, 10});
  Frame();
  // Like the queued events, this shows in the next frame: the finger is there once more as
  // Canceled, and the key reads as released.
  input.CancelAll();
  Frame();
  EXPECT_EQ(First(), "Canceled");
  EXPECT_EQ(input.GetTouch(0).position, glm::vec2(40, 10));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input.GetKey(KeyCode::W));
}

TEST_F(InputTest, KeysAreDownForOneFrameAndHeldUntilReleased) {
  input.QueueKeyDown(KeyCode::Escape);
  // The release is held back by one frame. Applied together with the press, it would leave GetKey
  // false in the very frame that reports the key as pressed.
  input.QueueKeyUp(KeyCode::Escape);  // pressed and released between frames
  Frame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  EXPECT_FALSE(input.GetKeyUp(KeyCode::Escape));
  Frame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_FALSE(input.GetKey(KeyCode::Escape));

  input.QueueKeyDown(KeyCode::F12);
  Frame();
  // A second down with no up between them is no new press, so GetKeyDown stays false while the key
  // still counts as held.
  input.QueueKeyDown(KeyCode::F12);  // the keyboard repeating
  Frame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::F12));
  EXPECT_TRUE(input.GetKey(KeyCode::F12));
}

TEST_F(InputTest, KeysAndStickGiveAJoystickDirection) {
  // Both parts of a diagonal of length 1, about 0.7071, since d * d + d * d = 1.
  const float d = std::sqrt(0.5f);
  // The stick (0.1, 0.1) has a length of about 0.14 and counts as resting, while (1, 1) has about
  // 1.41 and is cut back to length 1. A stick outside its dead zone replaces the keys and is not
  // added to them.
  struct Case {
    const char* name;
    std::vector<KeyCode> keys;
    glm::vec2 stick;
    glm::vec2 direction;
  } cases[] = {
      {"nothing", {}, {0, 0}, {0, 0}},
      {"W is up", {KeyCode::W}, {0, 0}, {0, 1}},
      {"left arrow", {KeyCode::LeftArrow}, {0, 0}, {-1, 0}},
      {"diagonal keeps unit length", {KeyCode::D, KeyCode::S}, {0, 0}, {d, -d}},
      {"opposite keys cancel", {KeyCode::A, KeyCode::D}, {0, 0}, {0, 0}},
      {"arrow and letter of one side", {KeyCode::UpArrow, KeyCode::W}, {0, 0}, {0, 1}},
      {"stick inside its dead zone", {}, {0.1f, 0.1f}, {0, 0}},
      {"stick half way", {}, {0.5f, 0}, {0.5f, 0}},
      {"stick past its rim", {}, {1, 1}, {d, d}},
      {"stick wins over keys", {KeyCode::W}, {-0.8f, 0}, {-0.8f, 0}},
      {"keys win over a resting stick", {KeyCode::W}, {0.05f, 0}, {0, 1}},
  };
  for (const auto& c : cases) {
    for (KeyCode k : c.keys) input.QueueKeyDown(k);
    // The stick is a state and not an event. Each case overwrites it, so it needs no reset at the
    // end.
    input.SetGamepadStick(c.stick);
    Frame();
    const glm::vec2 got = input.joystickDirection();
    EXPECT_NEAR(got.x, c.direction.x, 1e-6) << c.name;
    EXPECT_NEAR(got.y, c.direction.y, 1e-6) << c.name;
    // The releases need a frame of their own, or keys of this case would still be held in the next
    // one.
    for (KeyCode k : c.keys) input.QueueKeyUp(k);
    Frame();
  }
}

TEST(KeyNames, EveryKeyReadsBackFromItsName) {
  // Starts at 1, leaving out the value 0, and stops before Count, which marks the end and is no
  // key.
  for (int k = 1; k < static_cast<int>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(engine::KeyCodeFromName(engine::KeyCodeName(key)), key) << engine::KeyCodeName(key);
  }
  EXPECT_EQ(engine::KeyCodeName(KeyCode::RightAlt), "RightAlt");
  // Upper and lower case do not matter when a name is read, though KeyCodeName gives one fixed
  // spelling.
  EXPECT_EQ(engine::KeyCodeFromName("escape"), KeyCode::Escape);
  EXPECT_FALSE(engine::KeyCodeFromName("None"));
}

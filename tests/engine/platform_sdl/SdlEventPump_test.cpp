/*
 * Feeds hand-made SDL events to an event pump and checks what the engine's input model shows the
 * game. The usual path is Handle, then an engine frame, then a look at Input, since presses, moves
 * and lifts are reported frame by frame. Quit and screenshot requests are the exceptions and can
 * be read straight after Handle. The fixture owns the engine, the window and the pump, and the
 * events bypass SDL's queue.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/FrontEnd.h"
#include "engine/platform/SdlEventPump.h"
#include "engine/platform/Window.h"
#include "support/OffscreenFrontEnd.h"

using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;

namespace {

// A real (offscreen) window of 270 x 585 units, so that positions go through the
// same mapping as on a desktop: y flipped, from the bottom-left of the game screen.
class SdlEventPumpTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    // 270 to 585 is 9:19.5, a shape the letterbox leaves alone, so the game screen fills the
    // window and no bar shifts the positions.
    front_ = testsupport::OpenOffscreenFrontEnd(engine_, 270, 585, error);
    ASSERT_TRUE(front_) << error;
    // A pump of the test's own, separate from the front end's handling. It is given a pointer to
    // the window, so it must not outlive front_.
    pump_ = std::make_unique<engine::SdlEventPump>(engine_, &front_->window());
  }
  void TearDown() override {
    pump_.reset();
    front_.reset();
  }

  void Frame() { engine_.RunFrame(1.0 / 60.0); }
  Input& input() { return engine_.System<Input>(); }

  // Only the scancode is filled in and the layout-dependent key symbol stays zero, so the tests
  // rest on the key's place on the keyboard.
  static SDL_Event Key(Uint32 type, SDL_Scancode scancode, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = scancode;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
  }
  // SDL_Event is a union and its motion and button members are laid out differently, so the fields
  // must be written through the member that fits the type.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.which = which;
      e.button.button = button;
    }
    return e;
  }
  // SDL gives finger positions as fractions of the window, from 0 to 1 with y downwards, unlike
  // the window units of the mouse.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  // Declared first and so destroyed last: the front end and the pump both work on this engine.
  engine::Engine engine_;
  std::unique_ptr<engine::FrontEnd> front_;
  std::unique_ptr<engine::SdlEventPump> pump_;
};

TEST_F(SdlEventPumpTest, ClosingTheWindowAsksTheEngineToQuit) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_FALSE(engine_.quitRequested());
  pump_->Handle(quit);
  EXPECT_TRUE(engine_.quitRequested());
}

TEST_F(SdlEventPumpTest, F12AsksForOneScreenshotAndStillReachesTheGame) {
  EXPECT_FALSE(pump_->TakeScreenshotRequest());
  pump_->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_F12));
  EXPECT_TRUE(pump_->TakeScreenshotRequest());
  // Taking the request clears it, so one key press cannot produce a picture in every following
  // frame.
  EXPECT_FALSE(pump_->TakeScreenshotRequest());
  Frame();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::F12));
}

TEST_F(SdlEventPumpTest, KeysGoToTheInputModelWithoutTheirAutoRepeat) {
  pump_->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
  Frame();
  EXPECT_TRUE(input().GetKeyDown(KeyCode::W));
  pump_->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // held: the system repeats it
  Frame();
  // GetKeyDown holds only for the frame of the press, while GetKey stays true until the release. A
  // repeat let through would look like a second press.
  EXPECT_FALSE(input().GetKeyDown(KeyCode::W));
  EXPECT_TRUE(input().GetKey(KeyCode::W));
  pump_->Handle(Key(SDL_KEYUP, SDL_SCANCODE_W));
  Frame();
  EXPECT_TRUE(input().GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input().GetKey(KeyCode::W));
}

TEST_F(SdlEventPumpTest, TheMouseIsTheFirstFingerInGameScreenPixels) {
  const glm::ivec2 pixels = front_->window().drawableSize();
  const float density = front_->window().pixelDensity();
  pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Frame();
  ASSERT_EQ(input().touchCount(), 1);
  const engine::Touch down = input().GetTouch(0);
  EXPECT_EQ(down.fingerId, Input::kMouseFinger);
  EXPECT_EQ(down.phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(down.position.x, 10 * density);
  // SDL counts y down from the top in window units, the game up from the bottom in pixels. With a
  // density of 1 and 585 pixels of height, y 20 becomes 565.
  EXPECT_FLOAT_EQ(down.position.y, static_cast<float>(pixels.y) - 20 * density);

  pump_->Handle(Mouse(SDL_MOUSEMOTION, 30, 25));
  Frame();
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 30 * density);
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, static_cast<float>(pixels.y) - 25 * density);
  pump_->Handle(Mouse(SDL_MOUSEBUTTONUP, 30, 25));
  Frame();
  // A lifted finger is still listed for one frame, so that the game can see it end; the frame
  // after that it is gone.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Ended);
  // Moving the mouse with the button up touches nothing.
  pump_->Handle(Mouse(SDL_MOUSEMOTION, 50, 50));
  Frame();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlEventPumpTest, MouseEventsThatImitateTouchesAndOtherButtonsAreIgnored) {
  // SDL can also report a touch as a mouse event with this id. The finger event arrives as well,
  // so accepting both would count one touch twice.
  pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_TOUCH_MOUSEID));
  pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, 0, SDL_BUTTON_RIGHT));
  Frame();
  EXPECT_EQ(input().touchCount(), 0);
}

TEST_F(SdlEventPumpTest, FingersGetSmallIdsThatAreReusedOnceFree) {
  pump_->Handle(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.5f));
  pump_->Handle(Finger(SDL_FINGERDOWN, 7777, 0.75f, 0.5f));
  Frame();
  ASSERT_EQ(input().touchCount(), 2);
  // Ids follow the order in which the fingers come down, not SDL's numbers: 9001 gets 0 and 7777
  // gets 1.
  EXPECT_EQ(input().GetTouch(0).fingerId, 0);
  EXPECT_EQ(input().GetTouch(1).fingerId, 1);
  const glm::ivec2 pixels = front_->window().drawableSize();
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.x, 0.25f * static_cast<float>(pixels.x));
  EXPECT_FLOAT_EQ(input().GetTouch(0).position.y, 0.5f * static_cast<float>(pixels.y));

  pump_->Handle(Finger(SDL_FINGERUP, 9001, 0.25f, 0.5f));
  Frame();
  // The first frame shows the finger as ended and the second drops it, which leaves id 0 free for
  // the next one.
  Frame();
  pump_->Handle(Finger(SDL_FINGERDOWN, 4242, 0.5f, 0.5f));  // takes the freed id 0
  // A finger the pump never saw come down is not invented by its moves or lift.
  pump_->Handle(Finger(SDL_FINGERMOTION, 5555, 0.1f, 0.1f));
  pump_->Handle(Finger(SDL_FINGERUP, 5555, 0.1f, 0.1f));
  Frame();
  // Looked up by id, since the position in the list need not match the id once a finger has gone.
  ASSERT_NE(input().FindTouch(0), nullptr);
  EXPECT_EQ(input().FindTouch(0)->phase, TouchPhase::Began);
  // These are 7777, still down since the start, and 4242; the stray 5555 adds none.
  EXPECT_EQ(input().touchCount(), 2);
}

TEST_F(SdlEventPumpTest, LosingTheFocusLiftsFingersAndReleasesKeys) {
  pump_->Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
  pump_->Handle(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20));
  Frame();
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  pump_->Handle(focus);
  Frame();
  EXPECT_FALSE(input().GetKey(KeyCode::D));
  ASSERT_EQ(input().touchCount(), 1);
  // Canceled and not Ended, so the game can tell an interrupted touch from a finger that was
  // really lifted.
  EXPECT_EQ(input().GetTouch(0).phase, TouchPhase::Canceled);
}

TEST_F(SdlEventPumpTest, EventsOfAGamepadThatIsNotOpenAreIgnored) {
  SDL_Event axis{};
  axis.type = SDL_CONTROLLERAXISMOTION;
  axis.caxis.which = 12345;
  axis.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
  // The largest value an axis can report, so an event wrongly let through would clearly move the
  // stick.
  axis.caxis.value = 32767;
  pump_->Handle(axis);
  EXPECT_EQ(input().gamepadStick(), glm::vec2(0, 0));
}

}  // namespace

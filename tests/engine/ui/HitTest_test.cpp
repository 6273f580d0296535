/*
 * Pins down which element a point hits and when a button clicks. MakeButton gives a button an
 * Image and a listener that adds its name to clicks. A test then asks HitName for the topmost
 * element at a point, or sends touches through Tap, Down, Move and Up, which run a frame for each
 * touch event, and compares clicks. Elements made later on a canvas lie above earlier ones, so the
 * order of the MakeButton calls is part of the setup.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"

using engine::Button;
using engine::GameObject;
using engine::Image;
using engine::UiSystem;

namespace {

class HitTest : public UiFixture {
 protected:
  UiSystem& ui = engine.System<UiSystem>();

  // A button with a picture; clicks are counted under its name.
  Button& MakeButton(const std::string& name, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject& o = Make(name, x, y, w, h, parent);
    o.AddComponent<Image>();
    auto& b = o.AddComponent<Button>();
    // The name is captured by value because the parameter is gone by the time a click arrives.
    b.onClick().AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  const char* HitName(glm::vec2 p) {
    auto hit = ui.Raycast(p);
    return hit ? hit.object->name().c_str() : "nothing";
  }
  std::vector<std::string> clicks;
};

}  // namespace

// The three areas are nested, so the points tell the layers apart: (160, 160) lies in all of them,
// as the child covers 150 to 170 on both axes, while (120, 120) is inside back and front only.
TEST_F(HitTest, LaterSiblingsAndChildrenLieOnTop) {
  MakeButton("back", 0, 0, 500, 500);
  auto& front = MakeButton("front", 100, 100, 200, 200);
  MakeButton("child", 50, 50, 20, 20, &front.gameObject());  // at (150, 150) on the screen
  EXPECT_STREQ(HitName({50, 50}), "back");
  EXPECT_STREQ(HitName({120, 120}), "front");
  EXPECT_STREQ(HitName({160, 160}), "child");
  EXPECT_STREQ(HitName({600, 600}), "nothing");
  // The draw list is the same order, back to front.
  auto list = ui.DrawList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->gameObject().name(), "back");
  EXPECT_EQ(list[2]->gameObject().name(), "child");
}

TEST_F(HitTest, HiddenAndDisabledElementsAreNotHit) {
  MakeButton("back", 0, 0, 500, 500);
  auto& front = MakeButton("front", 0, 0, 500, 500);
  MakeButton("child", 0, 0, 500, 500, &front.gameObject());

  front.gameObject().SetActive(false);  // hides the child with it
  EXPECT_STREQ(HitName({10, 10}), "back");
  front.gameObject().SetActive(true);
  EXPECT_STREQ(HitName({10, 10}), "child");

  canvasObject.SetActive(false);
  EXPECT_STREQ(HitName({10, 10}), "nothing");
  EXPECT_TRUE(ui.DrawList().empty());
}

// The panel has an Image but no Button, and is made last, so it covers the button. A touch that
// lands on it stops there and does not look for a button underneath.
TEST_F(HitTest, APanelBlocksWhatLiesBelowUnlessItIgnoresTouches) {
  MakeButton("button", 0, 0, 300, 300);
  auto& panel = Make("panel", 0, 0, 1080, 1920).AddComponent<Image>();
  Tap({100, 100});
  EXPECT_TRUE(clicks.empty()) << "the panel over the button takes the touch";

  panel.SetRaycastTarget(false);
  Tap({100, 100});
  EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

// Both buttons cover the same area. If the disabled one let touches through, the first tap would
// record "below".
TEST_F(HitTest, ANonInteractableButtonCatchesTheTouchButDoesNotClick) {
  MakeButton("below", 0, 0, 300, 300);
  auto& above = MakeButton("above", 0, 0, 300, 300);
  above.SetInteractable(false);
  Tap({100, 100});
  EXPECT_TRUE(clicks.empty());
  above.SetInteractable(true);
  Tap({100, 100});
  EXPECT_EQ(clicks, std::vector<std::string>{"above"});
}

// The icon lies on top and has no Button of its own, so the touch hits the child and the click has
// to find the Button on its parent.
TEST_F(HitTest, TouchesOnAPictureInsideAButtonClickTheButton) {
  auto& button = MakeButton("button", 0, 0, 300, 300);
  Make("icon", 100, 100, 50, 50, &button.gameObject()).AddComponent<Image>();
  Tap({120, 120});
  EXPECT_EQ(clicks, std::vector<std::string>{"button"});
}

// The hud button is made after the overlay button, so creation order alone would put it on top.
// The canvas order is compared first, 5 against 0, and on a tie the canvas enabled last wins.
TEST_F(HitTest, HigherSortingOrderWinsThenTheLaterCanvas) {
  GameObject& overlay = MakeCanvas("overlay", 5);
  MakeButton("overlay button", 0, 0, 300, 300, &overlay);
  MakeButton("hud button", 0, 0, 300, 300);  // on the first canvas, created later
  EXPECT_STREQ(HitName({10, 10}), "overlay button");

  overlay.GetComponent<engine::Canvas>()->SetSortingOrder(0);
  EXPECT_STREQ(HitName({10, 10}), "overlay button") << "same order: the canvas enabled later is on top";

  canvasObject.SetActive(false);
  canvasObject.SetActive(true);  // now enabled last
  EXPECT_STREQ(HitName({10, 10}), "hud button");
}

// On the x axis a covers 0 to 100 and b 200 to 300, so 150 is the empty gap between them.
TEST_F(HitTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
  MakeButton("a", 0, 0, 100, 100);
  MakeButton("b", 200, 0, 100, 100);
  struct Case {
    const char* name;
    glm::vec2 down, up;
    std::vector<std::string> clicks;
  } cases[] = {
      {"press and release on a", {50, 50}, {60, 60}, {"a"}},
      {"slide off a before lifting", {50, 50}, {150, 50}, {}},
      {"slide from a onto b", {50, 50}, {250, 50}, {}},
      {"slide from empty space onto b", {150, 50}, {250, 50}, {}},
  };
  for (const auto& c : cases) {
    clicks.clear();
    Down(c.down);
    Move(c.up);
    EXPECT_TRUE(clicks.empty()) << c.name << ": nothing clicks before the finger lifts";
    Up(c.up);
    EXPECT_EQ(clicks, c.clicks) << c.name;
  }
}

// There are two ways to lose a press: the system cancels the touch, so no release follows, or the
// button is inactive at the moment of the release.
TEST_F(HitTest, ACancelledTouchOrAButtonHiddenMeanwhileDoesNotClick) {
  auto& button = MakeButton("a", 0, 0, 100, 100);
  Down({50, 50});
  Frame([&] { input.QueueTouchCancel(0); });
  EXPECT_TRUE(clicks.empty());

  Down({50, 50});
  button.gameObject().SetActive(false);
  Up({50, 50});
  button.gameObject().SetActive(true);
  EXPECT_TRUE(clicks.empty());
}

// Finger 1 makes a complete press and release on b, which would click if it came from finger 0.
// Here finger 0 is held down elsewhere throughout.
TEST_F(HitTest, OnlyTheFirstFingerPressesButtons) {
  MakeButton("a", 0, 0, 100, 100);
  MakeButton("b", 200, 0, 100, 100);
  Down({500, 500});  // first finger on empty space
  Frame([&] { input.QueueTouchDown(1, {250, 50}); });
  Frame([&] { input.QueueTouchUp(1, {250, 50}); });
  Up({500, 500});
  EXPECT_TRUE(clicks.empty());
}

// The listener from MakeButton runs first and records "a"; the second one throws. That Tap returns
// at all shows the exception was caught inside the frame.
TEST_F(HitTest, AFailingClickHandlerIsLoggedAndTheFrameGoesOn) {
  auto& button = MakeButton("a", 0, 0, 100, 100);
  button.onClick().AddListener([] { throw std::runtime_error("broken handler"); });
  std::vector<std::string> errors;
  auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
    if (level == engine::LogLevel::Error) errors.emplace_back(text);
  });
  Tap({50, 50});
  // The sink refers to the local errors list, so it is taken out before the ASSERT below, which
  // may leave the test early.
  engine::Log::SetSink(previous);
  EXPECT_EQ(clicks, std::vector<std::string>{"a"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("broken handler"), std::string::npos);
}

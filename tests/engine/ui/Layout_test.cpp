/*
 * Checks how anchors, pivots, offsets and scale turn into pixels. The canvas is designed for 1080
 * x 1920 units and scaled to the screen; rectangles are set in those units and read back in pixels
 * through ScreenRect. No test here runs a frame: they change the screen or a rectangle and read
 * the result at once, so the layout has to be up to date whenever it is read.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/anim/AnimatedPropertyRegistry.h"
#include "engine/core/Transform.h"

using engine::Canvas;
using engine::Rect;
using engine::RectTransform;

namespace {

// A rectangle's size is the span between its anchors plus sizeDelta, and its pivot sits at the
// anchor point plus anchoredPosition. For the centred box on the narrow phone the canvas is 1080 x
// 2340 units, so the corner is (540 - 100, 1170 - 50) = (440, 1120), and half of that gives (220,
// 560) pixels.
struct LayoutCase {
  const char* name;
  glm::ivec2 screen;
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expected;  // screen pixels, bottom-left origin
};

// 1080 x 1920 is the reference (one pixel a unit); 540 x 1170 keeps the width
// (half a pixel a unit) and so has a canvas 2340 units tall.
const LayoutCase kLayouts[] = {
    {"centred box, reference",
     {1080, 1920},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {440, 910, 200, 100}},
    {"centred box, narrow phone",
     {540, 1170},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {220, 560, 100, 50}},
    {"top-right button, reference",
     {1080, 1920},
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {150, 150},
     {910, 1740, 150, 150}},
    {"top-right button, narrow phone",
     {540, 1170},
     {1, 1},
     {1, 1},
     {1, 1},
     {-20, -30},
     {150, 150},
     {455, 1080, 75, 75}},
    {"bottom bar stretched across, reference",
     {1080, 1920},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 40},
     {-100, 200},
     {50, 40, 980, 200}},
    {"bottom bar stretched across, narrow phone",
     {540, 1170},
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 40},
     {-100, 200},
     {25, 20, 490, 100}},
    {"full screen, reference", {1080, 1920}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
    {"full screen, narrow phone", {540, 1170}, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 540, 1170}},
};

// Joins the fixture to the table, so each row gets an engine and canvas of its own.
class AnchoredLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3);
  EXPECT_NEAR(actual.y, expected.y, 1e-3);
  EXPECT_NEAR(actual.width, expected.width, 1e-3);
  EXPECT_NEAR(actual.height, expected.height, 1e-3);
}

}  // namespace

TEST_P(AnchoredLayout, PlacesTheRectangleOnTheScreen) {
  const LayoutCase& c = GetParam();
  device.SetScreenSize(c.screen);
  auto& r = scene.CreateGameObject("element", &canvasObject).AddComponent<RectTransform>();
  r.SetAnchorMin(c.anchorMin);
  r.SetAnchorMax(c.anchorMax);
  r.SetPivot(c.pivot);
  r.SetAnchoredPosition(c.anchoredPosition);
  r.SetSizeDelta(c.sizeDelta);
  ExpectRect(r.ScreenRect(), c.expected);
}

// Test names may hold only letters, digits and underscores, so "full screen, reference" becomes
// "full_screen__reference". Names have to stay distinct after this change.
INSTANTIATE_TEST_SUITE_P(TwoScreens, AnchoredLayout, ::testing::ValuesIn(kLayouts), [](const auto& test) {
  std::string name = test.param.name;
  // The cast matters because isalnum is undefined for negative values, which a plain char can
  // hold.
  for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// The blend is a weighted mean of logarithms, so opposite ratios cancel: at 2160 x 960 the width
// ratio is 2 and the height ratio 0.5, and halfway between them is 1. A plain average would give
// 1.25.
TEST(CanvasScale, MatchesWidthHeightOrABlendInLogSpace) {
  const glm::vec2 reference{1080, 1920};
  struct Case {
    glm::vec2 screen;
    float match;
    float scale;
  } cases[] = {
      {{1080, 1920}, 0, 1},
      {{540, 1170}, 0, 0.5f},
      {{540, 1170}, 1, 1170.0f / 1920},
      {{2160, 1920}, 0.5f, std::sqrt(2.0f)},
      {{2160, 960}, 0.5f, 1},  // twice as wide, half as tall
      {{0, 0}, 0, 1},          // a minimised window must not divide by zero
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFor(c.screen, reference, c.match), c.scale, 1e-5)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

TEST_F(UiFixture, CanvasSizeFollowsTheScreenShapeWhenMatchingWidth) {
  device.SetScreenSize({1080, 2340});
  auto* canvas = canvasObject.GetComponent<Canvas>();
  EXPECT_FLOAT_EQ(canvas->size().x, 1080);
  EXPECT_FLOAT_EQ(canvas->size().y, 2340);
  EXPECT_FLOAT_EQ(canvasObject.GetComponent<RectTransform>()->rect().height, 2340);
}

TEST_F(UiFixture, TopOffsetMovesOnlyTheTopEdge) {
  // A full-screen panel whose top edge is moved down for a notch.
  auto& panel = scene.CreateGameObject("main", &canvasObject).AddComponent<RectTransform>();
  panel.SetAnchorMin({0, 0});
  panel.SetAnchorMax({1, 1});
  panel.SetSizeDelta({0, 0});
  // offsetMax is the top-right corner measured from the upper anchor, so -90 puts the top edge at
  // 1920 - 90 = 1830. Passing the present x back leaves the right edge alone.
  panel.SetOffsetMax({panel.offsetMax().x, -90});
  ExpectRect(panel.ScreenRect(), {0, 0, 1080, 1830});
  EXPECT_EQ(panel.offsetMin(), glm::vec2(0, 0));
  EXPECT_EQ(panel.offsetMax(), glm::vec2(0, -90));

  // The opposite corner moves next: the size shrinks to 1080 - 30 by 1830 - 20, and the top-right
  // offset must not change.
  panel.SetOffsetMin({30, 20});
  ExpectRect(panel.ScreenRect(), {30, 20, 1050, 1810});
  EXPECT_EQ(panel.offsetMax(), glm::vec2(0, -90));
}

TEST_F(UiFixture, ChildrenFollowTheirParentsPositionAndScale) {
  device.SetScreenSize({540, 960});  // half a pixel a unit
  auto& parent = Make("parent", 100, 100, 400, 400);
  // Make puts the pivot in the lower-left corner, so scaling grows the parent up and to the right
  // and that corner stays where it was.
  parent.transform().SetLocalScale({2, 2, 1});
  auto& child = Make("child", 10, 20, 50, 50, &parent);
  // Parent's lower-left corner at (50, 50) px; inside it every unit is one pixel.
  ExpectRect(child.GetComponent<RectTransform>()->ScreenRect(), {60, 70, 50, 50});
}

// Setting a pixel position and reading it back must agree, even for a knob nested in a holder that
// is itself offset.
TEST_F(UiFixture, ScreenPositionPlacesThePivotAtAPixel) {
  device.SetScreenSize({540, 1170});
  auto& holder = Make("holder", 300, 400, 200, 200);
  auto& knob = scene.CreateGameObject("knob", &holder).AddComponent<RectTransform>();
  knob.SetSizeDelta({40, 40});
  const struct {
    glm::vec2 pixels;
  } cases[] = {{{123, 456}}, {{0, 0}}, {{540, 1170}}, {{2147483648.0f, 2147483648.0f}}};
  for (const auto& c : cases) {
    knob.SetScreenPosition(c.pixels);
    // The tolerance grows with the value because floats near 2147483648 are over a hundred apart;
    // the fixed 1e-3 serves the case at zero.
    EXPECT_NEAR(knob.screenPosition().x, c.pixels.x, std::abs(c.pixels.x) * 1e-6 + 1e-3);
    EXPECT_NEAR(knob.screenPosition().y, c.pixels.y, std::abs(c.pixels.y) * 1e-6 + 1e-3);
  }
  knob.SetScreenPosition({200, 300});
  // The knob keeps its default pivot in the middle: 40 units are 20 pixels here, so it reaches 10
  // pixels to each side of (200, 300).
  ExpectRect(knob.ScreenRect(), {190, 290, 20, 20});
}

// A property is looked up by name and bound to one object, after which values pass as plain
// floats, x first and then y. Binding to an object without a RectTransform gives an empty binding,
// which callers can test for.
TEST_F(UiFixture, ClipsDriveTheAnchoredPositionByName) {
  auto& panel = *Make("slider panel", 0, -300, 600, 200).GetComponent<RectTransform>();
  const auto* property = engine::AnimatedPropertyRegistry::Instance().Find("anchoredPosition");
  ASSERT_NE(property, nullptr);
  ASSERT_EQ(property->arity, 2);
  auto binding = property->bind(panel.gameObject(), "");
  ASSERT_TRUE(binding);
  const float slidIn[] = {0, 40};
  binding.set(slidIn);
  EXPECT_EQ(panel.anchoredPosition(), glm::vec2(0, 40));
  float read[2] = {};
  binding.get(read);
  EXPECT_EQ(read[1], 40);
  EXPECT_FALSE(property->bind(scene.CreateGameObject("no rectangle"), "")) << "nothing to drive";
}

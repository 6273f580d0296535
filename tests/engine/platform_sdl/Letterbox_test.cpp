#include <gtest/gtest.h>

#include "engine/platform/Letterbox.h"
#include "engine/platform/ScreenMapping.h"

using engine::Letterbox;
using engine::ScreenMapping;
using engine::ScreenViewport;

TEST(Letterbox, KeepsThePortraitShapeBetweenNineBySixteenAndNineByTwentyOne) {
  struct Case {
    int width, height;
    ScreenViewport expected;
  };
  const Case cases[] = {
      {540, 1170, {0, 0, 540, 1170}},     // 9:19.5 fits as it is
      {900, 1600, {0, 0, 900, 1600}},     // exactly 9:16
      {900, 2100, {0, 0, 900, 2100}},     // exactly 9:21
      {1080, 1080, {236, 0, 608, 1080}},  // a square window: bars at the sides
      {1920, 1080, {656, 0, 608, 1080}},  // a landscape desktop
      {500, 2000, {0, 416, 500, 1167}},   // taller than 9:21: bars above and below
      {1, 1, {0, 0, 1, 1}},               // never smaller than a pixel
      {0, 1170, {0, 0, 0, 0}},            // a minimised window draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
    const ScreenViewport fitted = Letterbox::Fit(c.width, c.height);
    EXPECT_EQ(fitted, c.expected);
    if (!fitted.empty()) {
      EXPECT_LE(fitted.x + fitted.width, c.width);
      EXPECT_LE(fitted.y + fitted.height, c.height);
    }
  }
}

TEST(ScreenMapping, TurnsWindowPointsIntoGamePixelsFromTheBottomLeft) {
  // A window of 960 x 540 units drawn with twice the pixels, letterboxed to 1080 wide.
  const ScreenViewport viewport = Letterbox::Fit(1920, 1080);
  const ScreenMapping mapping({960, 540}, {1920, 1080}, viewport);
  struct Case {
    glm::vec2 window;
    glm::vec2 expected;
  };
  const Case cases[] = {
      {{480, 270}, {304, 540}},  // the middle of the window
      {{328, 540}, {0, 0}},      // the screen's bottom-left corner
      {{632, 0}, {608, 1080}},   // its top-right corner
      {{0, 0}, {-656, 1080}},    // on the left bar: outside the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.window.x << ", " << c.window.y);
    const glm::vec2 screen = mapping.FromWindow(c.window);
    EXPECT_FLOAT_EQ(screen.x, c.expected.x);
    EXPECT_FLOAT_EQ(screen.y, c.expected.y);
  }
  const glm::vec2 touch = mapping.FromNormalized({0.5f, 0.25f});
  EXPECT_FLOAT_EQ(touch.x, 304);
  EXPECT_FLOAT_EQ(touch.y, 810);
}

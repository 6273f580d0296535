/*
 * Tests buttons, sliders and pictures, mostly by calling them directly; only the drag test goes
 * through queued touches and frames. Much of it concerns awkward input, such as values out of
 * range, NaN, or handlers that change their own list while it runs. Listeners append to a local
 * list, so a test sees how many notifications were sent and in what order, not just the final
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiSystem.h"

using engine::Button;
using engine::Slider;

TEST_F(UiFixture, ClickHandlersRunInOrderUntilAllAreRemoved) {
  auto& button = Make("button", 0, 0, 100, 100).AddComponent<Button>();
  std::vector<int> calls;
  button.onClick().AddListener([&] { calls.push_back(1); });
  button.onClick().AddListener([&] { calls.push_back(2); });
  button.Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  button.onClick().RemoveAllListeners();
  button.onClick().AddListener([&] { calls.push_back(3); });
  button.Press();
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(button.onClick().listenerCount(), 1);

  // Press respects the interactable flag too, so code that calls it directly cannot click a
  // disabled button.
  button.SetInteractable(false);
  button.Press();
  EXPECT_EQ(calls.size(), 3u);
}

// A click works through the handlers that were there when it began. Removing them does not stop
// the second one, and a handler added meanwhile waits for the next press.
TEST_F(UiFixture, AHandlerMayEmptyItsOwnButtonWhileItRuns) {
  // A modal's accept button resets the modal, which removes the button's handlers,
  // from inside the click.
  auto& button = Make("accept", 0, 0, 100, 100).AddComponent<Button>();
  std::string state = "captured by the first handler";
  std::vector<std::string> seen;
  // state is captured by value, so the string lives inside the handler. If removal destroyed the
  // running handler, reading it afterwards would touch freed memory.
  button.onClick().AddListener([&button, &seen, state] {
    button.onClick().RemoveAllListeners();
    button.onClick().AddListener([&seen] { seen.push_back("added during the click"); });
    seen.push_back(state);  // the handler's own captures are still alive
  });
  button.onClick().AddListener([&seen] { seen.push_back("second of the first round"); });
  button.Press();
  EXPECT_EQ(seen, (std::vector<std::string>{"captured by the first handler", "second of the first round"}));
  button.Press();
  EXPECT_EQ(seen.back(), "added during the click");
  EXPECT_EQ(button.onClick().listenerCount(), 1);
}

namespace {
struct SliderCase {
  float min, max;
  bool whole;
  float set;
  float expected;
};
}  // namespace

// Whole numbers round to the nearest, so 81.6 gives 82. An empty range such as 5..5 leaves one
// possible value.
TEST_F(UiFixture, SliderKeepsItsValueInsideTheRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const SliderCase cases[] = {
      {0, 100, false, 42.5f, 42.5f},
      {0, 100, false, 150, 100},
      {0, 100, false, -3, 0},
      {0, 100, true, 81.6f, 82},
      {0, 100, true, 100.4f, 100},
      {10, 20, false, 0, 10},
      {5, 5, false, 9, 5},
      {0, 1, false, nan, 0.5f},  // NaN keeps the last value
      {0, 1, false, std::numeric_limits<float>::infinity(), 1},
  };
  for (const auto& c : cases) {
    auto& slider = Make("slider", 0, 0, 100, 20).AddComponent<Slider>();
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // Gives the slider a known earlier value, which the NaN case must keep. NaN compares false
    // with everything, so an ordinary clamp would let it through.
    slider.SetValue(0.5f);
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
  }
}

// The comparison is made after clamping: 500 becomes 100 and is reported, 600 becomes 100 again
// and is not. The silent 10 still counts as the present value, so lowering the maximum to 5
// changes it and sends a report.
TEST_F(UiFixture, SliderReportsOnlyRealChanges) {
  auto& slider = Make("slider", 0, 0, 100, 20).AddComponent<Slider>();
  slider.SetMaxValue(100);
  std::vector<float> reported;
  slider.onValueChanged().AddListener([&](float v) { reported.push_back(v); });
  slider.SetValue(30);
  slider.SetValue(30);
  slider.SetValue(500);
  slider.SetValue(600);  // still 100 after clamping
  slider.SetValueWithoutNotify(10);
  slider.SetMaxValue(5);  // shrinking the range moves the value
  EXPECT_EQ(reported, (std::vector<float>{30, 100, 5}));
}

// The value is turned into a fraction of the range, 25 / 100 = 0.25, and written into the anchors.
// With no size of its own the fill is then 0.25 * 400 = 100 wide.
TEST_F(UiFixture, SliderFillAndHandleFollowTheValue) {
  auto& slider = Make("slider", 0, 0, 400, 20).AddComponent<Slider>();
  auto& fill = *Make("fill", 0, 0, 0, 0, &slider.gameObject()).GetComponent<engine::RectTransform>();
  auto& handle = *Make("handle", 0, 0, 10, 0, &slider.gameObject()).GetComponent<engine::RectTransform>();
  // Make leaves the pivot in the lower-left corner, which would put the centre of this 10 wide
  // handle at 105 instead of 100.
  handle.SetPivot({0.5f, 0.5f});
  slider.SetMaxValue(100);
  slider.SetFillRect(&fill);
  slider.SetHandleRect(&handle);
  slider.SetValue(25);
  EXPECT_EQ(fill.anchorMax(), glm::vec2(0.25f, 1));
  EXPECT_FLOAT_EQ(fill.ScreenRect().width, 100);
  EXPECT_EQ(handle.anchorMin(), glm::vec2(0.25f, 0));
  EXPECT_FLOAT_EQ(handle.ScreenRect().center().x, 100);
}

TEST_F(UiFixture, SliderValueWrittenByASceneIsClampedWhenItWakes) {
  engine::GameObject* object = nullptr;
  {
    // Holds back waking until the fields have been read. The scope closes the batch before
    // WakeTree, and the check after it sees 140.7 brought down to the maximum.
    engine::Engine::AwakeBatch batch(engine);
    object = &Make("age", 0, 0, 100, 20);
    auto& slider = object->AddComponent<Slider>();
    // The JSON holds only numbers and a flag, so the callbacks for references have nothing to do;
    // a reported error fails the test.
    struct NoReferences : engine::ReadContext {
      void Error(const std::string& p, const std::string& m) override { ADD_FAILURE() << p << ": " << m; }
      void ResolveObject(const engine::Json&, const std::string&, std::function<void(engine::GameObject*)>) override {}
      void ResolveComponent(const engine::Json&, const std::string&, std::function<bool(engine::Component*)>,
                            std::function<void(engine::Component*)>) override {}
      void CheckTemplate(const std::string&, const std::string&) override {}
    } context;
    engine::ReadFields(engine::FieldsOf<Slider>(), &slider,
                       engine::Json{{"minValue", 0}, {"maxValue", 100}, {"wholeNumbers", true}, {"value", 140.7}},
                       context, "/objects/0/components/1");
  }
  engine.WakeTree(*object);
  EXPECT_FLOAT_EQ(object->GetComponent<Slider>()->value(), 100);
}

// The slider spans x from 100 to 500, so a press at 200 gives (200 - 100) / 400 of the range, or
// 25. The press itself sets the value, and the drag goes on outside the slider until the finger
// lifts.
TEST_F(UiFixture, AFingerDragsTheSlider) {
  auto& slider = Make("slider", 100, 0, 400, 50).AddComponent<Slider>();
  slider.SetMaxValue(100);
  slider.SetWholeNumbers(true);
  std::vector<float> reported;
  slider.onValueChanged().AddListener([&](float v) { reported.push_back(v); });
  Down({200, 25});  // a quarter of the way along
  Move({460, 25});  // nine tenths
  Move({900, 25});  // past the end, still held
  Up({900, 25});
  Move({100, 25});  // no longer held
  EXPECT_EQ(reported, (std::vector<float>{25, 90, 100}));

  slider.SetInteractable(false);
  Down({200, 25});
  Up({200, 25});
  EXPECT_FLOAT_EQ(slider.value(), 100);
}

// The cases share one image and run in order, so each starts from the amount the one before it
// left.
TEST_F(UiFixture, PictureFillStaysBetweenEmptyAndFull) {
  auto& image = Make("ring", 0, 0, 100, 100).AddComponent<engine::Image>();
  const struct { float set, expected; } cases[] = {{0.3f, 0.3f}, {1.5f, 1}, {-1, 0}, {std::nanf(""), 0}};
  for (const auto& c : cases) {
    image.SetFillAmount(c.set);
    EXPECT_FLOAT_EQ(image.fillAmount(), c.expected) << c.set;
  }
}

/*
 * Runs the level progress slider through its whole course: sliding in, counting up to the
 * percentage of bought pads, holding, and sliding out. The course is timed, so the tests advance
 * the engine in steps and look between the stages. Reaching 18 of 22 pads also unlocks the second
 * shop, which is read back from the save and from the recorded analytics, attribution and review
 * requests. The remaining tests cover a run started while the slider is shown, and the logos at
 * its two ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "ShopHudFixture.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/LevelProgressSlider.h"
#include "game/ui/ReviewPrompt.h"

namespace {

using namespace hudtest;
using pizzeria::AnalyticsEvent;
using pizzeria::LevelOptions;
using pizzeria::LocalizationController;

class ProgressSliderTest : public ShopHudFixture {};

// 18 of 22 pads are 81.8 percent, which is rounded up to 82.
TEST_F(ProgressSliderTest, EighteenOfTwentyTwoPadsSlideInCountToEightyTwoAndUnlockTheSecondShopOnce) {
  Buy("level-1", 18);
  OpenShop();
  EXPECT_TRUE(SlidIn());
  EXPECT_TRUE(Ui().isLevelProgressSliderActive);
  RunSeconds(1.25);
  EXPECT_EQ(Slider().value(), 0);
  EXPECT_FALSE(SavedShop("level-2").unlocked) << "the count starts once the slider is in";

  // Counting up: never down, not there before the second is over.
  float last = 0;
  // Four frames make one second, and the value has to stay below 82 through the last of them. The
  // two frames after the loop bring it to its end.
  for (int frame = 0; frame < 4; ++frame) {
    engine.RunFrame(kFrame);
    EXPECT_GE(Slider().value(), last);
    last = Slider().value();
  }
  EXPECT_LT(last, 82);
  RunSeconds(0.5);
  EXPECT_EQ(Slider().value(), 82);
  EXPECT_EQ(SliderText(), "82%");

  EXPECT_TRUE(SavedShop("level-2").unlocked);
  ASSERT_EQ(UnlockEvents(), 1);
  EXPECT_EQ(analytics->sentEvents().back(), (AnalyticsEvent{"LevelUnlock", "level", "2"}));
  ASSERT_EQ(attribution->trackedEvents().size(), 1u);
  EXPECT_EQ(attribution->trackedEvents()[0].EventName, pizzeria::EventName::Level2Unlock);
  EXPECT_EQ(review->requestCount(), 1);
  // The review request has already been counted above, but the prompt itself appears only after
  // the slider has gone.
  EXPECT_EQ(pizzeria::ReviewPrompt::Instance, nullptr) << "the rating prompt waits for the celebration";
  EXPECT_TRUE(MarkShown());

  // Held for 15 seconds, then out and emptied.
  RunSeconds(14.5);
  // 17.25 seconds have passed since OpenShop: 1.25, then 1, 0.5 and 14.5. The count ended
  // somewhere between 2.25 and 2.75, so a hold of 15 seconds cannot be over yet, and one more
  // second is enough to end it.
  EXPECT_TRUE(SlidIn());
  RunSeconds(1);
  EXPECT_FALSE(SlidIn());
  EXPECT_FALSE(Ui().isLevelProgressSliderActive);
  RunSeconds(0.5);
  EXPECT_NE(pizzeria::ReviewPrompt::Instance, nullptr) << "then it asks";
  RunSeconds(1.5);
  EXPECT_EQ(SliderText(), "");
  EXPECT_FALSE(Ui()._currentLevelProgressBarRoutine.IsRunning());

  // The handler runs once more with level 2 already unlocked. The event and request counts have to
  // stay at 1, so the unlock depends on the saved state and not only on the percentage.
  Ui().LevelProgressSliderHandler(std::nullopt);
  RunSeconds(3);
  EXPECT_EQ(UnlockEvents(), 1) << "a shop is unlocked once";
  EXPECT_EQ(review->requestCount(), 1);
}

// One pad below the unlock: 17 of 22 are 77.3 percent, shown as 78.
TEST_F(ProgressSliderTest, SeventeenPadsUnlockNothing) {
  Buy("level-1", 17);
  OpenShop();
  RunSeconds(3);
  EXPECT_EQ(SliderText(), "78%");
  EXPECT_FALSE(SavedShop("level-2").unlocked);
  EXPECT_EQ(UnlockEvents(), 0);
  EXPECT_FALSE(MarkShown());
}

TEST_F(ProgressSliderTest, AFinishedShopEndsOnCompleted) {
  Buy("level-1", 22);
  OpenShop();
  RunSeconds(3);
  EXPECT_EQ(Slider().value(), 100);
  EXPECT_EQ(SliderText(), LocalizationController::LanguagePackage["COMPLETED"]);
  // Guards against a language package whose COMPLETED text is just the number, which would let the
  // check above pass without the special ending.
  EXPECT_NE(SliderText(), "100%");
}

TEST_F(ProgressSliderTest, ARunWhileShownContinuesFromTheValueShownWithoutSlidingInAgain) {
  Buy("level-1", 11);
  OpenShop();
  RunSeconds(10);
  // 11 of 22 pads are exactly half. After 10 seconds the slider is still in its hold, which the
  // second run below depends on.
  ASSERT_EQ(Slider().value(), 50);

  Buy("level-1", 18);
  Ui().LevelProgressSliderHandler(pizzeria::DatabaseController::GetDataFromLocal<pizzeria::LevelDictionary>("levels"));
  EXPECT_GE(Slider().value(), 50);
  // Five frames are 1.25 seconds, the time in which a fresh run in the first test had not even
  // begun to count. Reaching 82 here shows that the slide-in was left out.
  for (int frame = 0; frame < 5; ++frame) {
    engine.RunFrame(kFrame);
    EXPECT_TRUE(SlidIn());
    EXPECT_GE(Slider().value(), 50);
  }
  EXPECT_EQ(Slider().value(), 82) << "counted within a second, no second slide-in first";
  EXPECT_TRUE(SavedShop("level-2").unlocked);
  // The first run's hold would have ended about 18 seconds after the start, and by now more than
  // 25 have passed.
  RunSeconds(14);
  EXPECT_TRUE(SlidIn()) << "the hold starts again";
}

TEST_F(ProgressSliderTest, ABoughtPadShowsTheSliderAgainAndRunsTheUnlock) {
  Buy("level-1", 17);
  OpenShop();
  // 20 seconds are longer than the slide, count and hold together, so the purchase below meets a
  // slider that is out.
  RunSeconds(20);
  ASSERT_FALSE(SlidIn());

  // The level manager saves the eighteenth pad bought for the first time.
  pizzeria::LevelManager::Instance->SetUpgradableObjectData(pizzeria::UpgradableObject{1, 0}, "table-13");
  RunSeconds(1.25);
  EXPECT_TRUE(SlidIn());
  RunSeconds(1.5);
  EXPECT_EQ(SliderText(), "82%");
  EXPECT_TRUE(SavedShop("level-2").unlocked);
  EXPECT_EQ(UnlockEvents(), 1);
  EXPECT_TRUE(MarkShown());
}

struct LogoCase {
  const char* name;
  int level;
  int nextLevel;
  const char* current;
  const char* next;
  friend std::ostream& operator<<(std::ostream& out, const LogoCase& c) { return out << c.name; }
};

class SliderLogoTest : public ShopHudFixture, public ::testing::WithParamInterface<LogoCase> {};

TEST_P(SliderLogoTest, TheSliderShowsThisShopsLogoAndTheNextOnes) {
  OpenShop(GetParam().level, GetParam().nextLevel);
  // The logos are replaced after the shop has opened and has already set its images, so
  // LogoHandler is called again by hand. Short names make it plain which entry was picked.
  Ui().levelLogos = {{LevelOptions::Level1, "logo-1"},
                     {LevelOptions::Level2, "logo-2"},
                     {LevelOptions::Level3, "logo-3"},
                     {LevelOptions::Level4, "logo-4"}};
  Ui().comingLevelLogo = "coming";
  pizzeria::LevelProgressSlider::LogoHandler(Ui());
  EXPECT_EQ(Ui().currentLevelImage->sprite(), GetParam().current);
  EXPECT_EQ(Ui().nextLevelImage->sprite(), GetParam().next);
}

// Levels count from 0, so level 2 is the third shop with logo-3. In the last case the next level
// equals the level itself, which marks the end of the row and gives the coming logo.
INSTANTIATE_TEST_SUITE_P(Shops, SliderLogoTest,
                         ::testing::Values(LogoCase{"FirstShop", 0, 1, "logo-1", "logo-2"},
                                           LogoCase{"ThirdShop", 2, 3, "logo-3", "logo-4"},
                                           LogoCase{"LastShop", 3, 3, "logo-4", "coming"}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ProgressSliderTest, TheShippedHudShowsTheLogosAtStart) {
  OpenShop(3, 3);
  EXPECT_EQ(Ui().nextLevelImage->sprite(), Ui().comingLevelLogo);
  EXPECT_FALSE(Ui().currentLevelImage->sprite().empty());
}

}  // namespace

/*
 * Drives the screens that depend on the platform's services: the rating prompt, the achievements
 * screen with its toast, and the settings modal. OpenSignedIn first sets the services'
 * configuration and the language, then starts the social controller and opens the shop. The tests
 * find a screen by name with Shown and press its buttons with Tap. Screens come and go over
 * several frames, so time has to run between an action and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopHudFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/localization/LocalizationController.h"
#include "game/services/SocialController.h"
#include "game/ui/AchievementToast.h"
#include "game/ui/AchievementsScreen.h"
#include "game/ui/ReviewPrompt.h"

namespace {

using namespace hudtest;
using pizzeria::AchievementName;
using pizzeria::LocalizationController;
using pizzeria::ServicesConfig;
using pizzeria::SocialController;

// The shipped HUD over a shop, with the games platform signed in (or not).
class ServiceScreensTest : public ShopHudFixture {
 protected:
  // The progress slider shows at the shop's start; the prompt waits until it is gone.
  static constexpr double kCelebration = 20;

  // The language override is static and would otherwise carry over into the next test, which
  // matters after the Japanese, Arabic and Hebrew cases.
  ~ServiceScreensTest() override { LocalizationController::SetLanguageOverride(""); }

  void OpenSignedIn(bool signedIn = true, const std::string& language = "en") {
    // The configuration is filled from prepareFails and launchFails here, so a test has to set
    // them before this call. Later changes to the two members have no effect on it.
    ServicesConfig config;
    config.signInFails = !signedIn;
    config.storePageUrl = "https://store.example.com/pizzeria";
    config.reviewPrepareFails = prepareFails;
    config.reviewLaunchFails = launchFails;
    ServicesConfig::SetCurrent(config);
    LocalizationController::SetLanguageOverride(language);
    // The social controller sits in the persistent scene and is started before the shop opens, so
    // the sign-in has been asked for by the time the HUD starts.
    engine::GameObject& games = engine.persistentScene().CreateGameObject("Games");
    social = &games.AddComponent<SocialController>();
    social->StartSocial();
    OpenShop();
    RunSeconds(1);
  }
  void OpenSettings() {
    // The HUD's settings button (the modal's close button toggles it too).
    for (const auto& row : Ui().buttons) {
      if (row.callback == pizzeria::ButtonCallbackOptions::SettingsModalToggle &&
          row.button->gameObject().name() == "Settings Button") {
        row.button->Press();
      }
    }
  }
  // Looks at direct children only and returns null if nothing matches. An object already queued
  // for destruction counts as gone, even while it is still in the list.
  engine::GameObject* Shown(const std::string& name) const {
    // Screens cover the whole HUD; the toast sits on its main screen.
    for (const engine::GameObject* parent : {&Ui().gameObject(), Ui().mainScreen.get()}) {
      for (const auto& child : parent->children()) {
        if (child->name() == name && !child->isDestroyQueued()) return child.get();
      }
    }
    return nullptr;
  }
  static void Tap(engine::GameObject& at, const std::string& path) {
    engine::GameObject* button = &at;
    std::string rest = path;
    // Takes the path one name at a time: Panel/Star 4 first finds the child Panel, then Star 4
    // inside it. If several children share a name, the last one is taken. An empty path presses
    // the starting object itself.
    while (!rest.empty()) {
      const auto slash = rest.find('/');
      const std::string step = rest.substr(0, slash);
      rest = slash == std::string::npos ? "" : rest.substr(slash + 1);
      engine::GameObject* next = nullptr;
      for (const auto& child : button->children()) {
        if (child->name() == step) next = child.get();
      }
      // Leaves only Tap on a missing step. The test that called it goes on, so its later checks
      // may fail as well.
      ASSERT_NE(next, nullptr) << step;
      button = next;
    }
    button->GetComponent<engine::Button>()->Press();
  }

  bool prepareFails = false;
  bool launchFails = false;
  SocialController* social = nullptr;
};

// One way the review flow can go. tapStars picks the button: a positive number presses that star
// and 0 presses Not Now.
struct ReviewCase {
  const char* name;
  bool prepareFails;
  bool launchFails;
  int tapStars;  // -1: the prompt is not expected
  bool storePageOpened;
};

class ReviewFlowTest : public ServiceScreensTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewFlowTest, ThePromptAnswersOnceAndTheStorePageOpensOnlyWhenItCannotBeShown) {
  const ReviewCase& c = GetParam();
  prepareFails = c.prepareFails;
  launchFails = c.launchFails;
  OpenSignedIn();
  // The request is made while the progress slider is still celebrating, so the prompt can be
  // looked for only after kCelebration.
  review->RequestReviewView();
  RunSeconds(kCelebration);
  engine::GameObject* prompt = Shown("Review Prompt");
  // Stops at a mismatch in either direction, whether a prompt is missing or one appears that
  // should not.
  ASSERT_EQ(prompt != nullptr, c.tapStars >= 0);
  if (prompt) {
    Tap(*prompt, c.tapStars > 0 ? "Panel/Star " + std::to_string(c.tapStars) : "Panel/Not Now");
    RunSeconds(1);
    EXPECT_EQ(Shown("Review Prompt"), nullptr) << "the prompt goes once answered";
  }
  // The whole list is compared, so a page opened twice or an additional address would fail too.
  EXPECT_EQ(Device().openedUrls(), c.storePageOpened ? std::vector<std::string>{"https://store.example.com/pizzeria"}
                                                     : std::vector<std::string>{});
}

// The two failures differ: a flow that cannot be prepared ends without anything being opened,
// while one that fails at the launch leads to the store page. Four stars do not open the page
// either.
INSTANTIATE_TEST_SUITE_P(Cases, ReviewFlowTest,
                         ::testing::Values(ReviewCase{"FourStars", false, false, 4, false},
                                           ReviewCase{"NotNow", false, false, 0, false},
                                           ReviewCase{"NoFlowPrepared", true, false, -1, false},
                                           ReviewCase{"LaunchFails", false, true, -1, true}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(ServiceScreensTest, APromptGoneWithItsScreenStillEndsTheFlow) {
  OpenSignedIn();
  review->RequestReviewView();
  RunSeconds(kCelebration);
  ASSERT_NE(Shown("Review Prompt"), nullptr);
  // The prompt is removed without an answer. If that left the flow open, the second request below
  // would have nothing new to show.
  engine.Destroy(*Shown("Review Prompt"));
  RunSeconds(1);
  review->RequestReviewView();
  RunSeconds(kCelebration);
  EXPECT_NE(Shown("Review Prompt"), nullptr) << "a new request prepares a new flow";
}

TEST_F(ServiceScreensTest, ThePromptWaitsUntilTheOpenModalCloses) {
  OpenSignedIn();
  OpenSettings();
  review->RequestReviewView();
  // 20 seconds bring up the prompt when no modal is open, as in the tests above, so its absence
  // here comes from the open settings.
  RunSeconds(kCelebration);
  EXPECT_EQ(Shown("Review Prompt"), nullptr) << "the settings are open";
  OpenSettings();  // closes them
  RunSeconds(1);
  EXPECT_NE(Shown("Review Prompt"), nullptr);
}

TEST_F(ServiceScreensTest, TheSettingsOpenTheAchievementsWithTheirProgress) {
  OpenSignedIn();
  // Welcome is complete in one go, while PizzaChain gets one step of three. That gives one
  // achievement to be lit and one to show partial progress.
  social->AchievementHandler(AchievementName::Welcome, 100.0, 0, nullptr);
  social->AchievementHandler(AchievementName::PizzaChain, 100.0, 1, nullptr);
  OpenSettings();
  engine::Button* button = Ui().settingsModal.achievementsButton.get();
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(button->gameObject().activeInHierarchy());
  button->Press();
  RunSeconds(0.5);
  engine::GameObject* screen = Shown("Achievements Screen");
  ASSERT_NE(screen, nullptr);
  // The rows and the Close button are children of the panel, which has to be the screen's first
  // child.
  engine::GameObject& panel = *screen->children().front();
  int lit = 0;
  std::string steps;
  for (const auto& row : panel.children()) {
    if (!row->name().starts_with("Row ")) continue;
    for (const auto& part : row->children()) {
      // A star is told apart by its colour: much green with little blue counts as lit. Each match
      // adds 1 to the count.
      if (part->name() == "Star")
        lit += part->GetComponent<engine::Image>()->color().g > 0.77f &&
               part->GetComponent<engine::Image>()->color().b < 0.2f;
      // Keeps the text of the last row that has a Steps part, so the check below relies on no
      // later row overwriting PizzaChain's 1/3.
      if (part->name() == "Steps") steps = part->GetComponent<engine::Text>()->text();
    }
  }
  EXPECT_EQ(lit, 1) << "only Welcome is unlocked";
  EXPECT_EQ(steps, "1/3");
  Tap(panel, "Close");
  RunSeconds(0.5);
  EXPECT_EQ(Shown("Achievements Screen"), nullptr);
}

TEST_F(ServiceScreensTest, WithoutASignInTheSettingsOfferNoAchievements) {
  OpenSignedIn(false);
  OpenSettings();
  // The button still exists after a failed sign-in and is only switched off, so the pointer is
  // checked before it is used.
  ASSERT_NE(Ui().settingsModal.achievementsButton.get(), nullptr);
  EXPECT_FALSE(Ui().settingsModal.achievementsButton->gameObject().activeSelf());
  EXPECT_FALSE(social->ShowAchievementsUI());
}

TEST_F(ServiceScreensTest, TheToastNamesTheAchievementInThePlayersLanguage) {
  OpenSignedIn(true, "ja");
  social->AchievementHandler(AchievementName::Millionaire, 100.0, 0, nullptr);
  RunSeconds(0.5);
  engine::GameObject* toast = Shown("Achievement Toast");
  ASSERT_NE(toast, nullptr);
  std::vector<std::string> texts;
  // Collects the labels in the order of the children and skips parts without text. The heading has
  // to come before the achievement's name.
  for (const auto& part : toast->children()) {
    if (auto* label = part->GetComponent<engine::Text>()) texts.push_back(label->text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"実績を解除しました！", "億万長者"}));
  // Half a second beyond the toast's own duration leaves it time to be removed.
  RunSeconds(pizzeria::AchievementToast::shownSeconds + 0.5);
  EXPECT_EQ(Shown("Achievement Toast"), nullptr);
}

// What one language expects of a settings row: the horizontal anchor of the icon, 0 for the left
// edge and 1 for the right, and the alignment of the title.
struct MirrorCase {
  const char* language;
  float iconAnchorX;
  engine::TextAlignment titleAlignment;
};

class SettingsMirrorTest : public ServiceScreensTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(SettingsMirrorTest, RightToLeftLanguagesReadTheSwitchRowsFromTheRight) {
  OpenSignedIn(true, GetParam().language);
  // Opening twice must not mirror the rows back.
  for (int opening = 0; opening < 2; ++opening) {
    OpenSettings();
    RunSeconds(0.5);
  }
  for (const auto& item : Ui().settingsModal.settingsModalItems) {
    // The row is reached from the slider, as its parent. The icon has to be the row's first child,
    // which the name check confirms before the anchors are compared.
    engine::GameObject& row = *item.slider->gameObject().parent();
    engine::GameObject& icon = *row.children().front();
    ASSERT_EQ(icon.name(), "Icon");
    EXPECT_EQ(icon.GetComponent<engine::RectTransform>()->anchorMin().x, GetParam().iconAnchorX) << row.name();
    EXPECT_EQ(item.title->alignment(), GetParam().titleAlignment) << row.name();
    // The slider sits on the side opposite the icon: with the icon at 0 it is at 1, and with the
    // icon at 1 it is at 0.
    EXPECT_EQ(item.slider->gameObject().GetComponent<engine::RectTransform>()->anchorMin().x,
              1 - GetParam().iconAnchorX);
  }
}

// English is the case that stays unmirrored, and two right-to-left languages show that the
// mirroring is not tied to a single one.
INSTANTIATE_TEST_SUITE_P(Languages, SettingsMirrorTest,
                         ::testing::Values(MirrorCase{"en", 0, engine::TextAlignment::Left},
                                           MirrorCase{"ar", 1, engine::TextAlignment::Right},
                                           MirrorCase{"he", 1, engine::TextAlignment::Right}),
                         [](const auto& test) { return std::string(test.param.language); });

}  // namespace

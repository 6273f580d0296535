/*
 * Opens the fixture's HUD scene and checks what the interface and the coin store show, play and
 * save. A test that needs a variant changes InterfaceFields before opening the scene, and a
 * starting value such as playerMoney is written to the save first. Tests that open several scenes
 * in turn unload the shop and run a frame before the next one, because UIManager::Instance is a
 * single shared pointer. The last tests write and read coins through GameManager, with the save
 * file as the reference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/core/Color.h"
#include "engine/ui/RectTransform.h"
#include "game/boot/GameManager.h"
#include "game/persistence/DatabaseController.h"
#include "game/ui/UIManager.h"

namespace {

using namespace hudtest;
using pizzeria::DatabaseController;
using pizzeria::GameManager;
using pizzeria::PlayerCoinUpdateOption;
using pizzeria::UIManager;

// Green goes with added coins and white with extracted ones. Both have full alpha, which matches
// because the labels are compared before a frame has run.
const engine::Color kGreen{0, 1, 0, 1};
const engine::Color kWhite{1, 1, 1, 1};

class UIManagerTest : public HudFixture {};

// The sign comes from the option and not from the value, so -5 with Add reads "+-5". Large amounts
// are shortened: 1200 becomes 1.2K and 2000000 becomes 2M, without a decimal.
TEST_F(UIManagerTest, AFloatingAmountShowsTheChangeInItsColourAsTheCallerPassedIt) {
  struct Case {
    int value;
    PlayerCoinUpdateOption option;
    std::string text;
    engine::Color color;
  };
  const std::vector<Case> cases = {
      {50, PlayerCoinUpdateOption::Add, "+50", kGreen},
      {1200, PlayerCoinUpdateOption::Extract, "-1.2K", kWhite},
      {-5, PlayerCoinUpdateOption::Add, "+-5", kGreen},
      {2'000'000, PlayerCoinUpdateOption::Extract, "-2M", kWhite},
  };
  Open();
  for (const Case& c : cases) {
    // No frame runs between the cases, so the previous amount would still be there and the count
    // below would not be one.
    for (engine::GameObject* shown : FloatingAmounts()) engine.DestroyImmediate(*shown);
    Interface().MissingTextHandler(c.value, c.option);
    const std::vector<engine::GameObject*> shown = FloatingAmounts();
    ASSERT_EQ(shown.size(), 1u) << c.text;
    const engine::Text& label = *shown[0]->Find("Label")->GetComponent<engine::Text>();
    EXPECT_EQ(label.text(), c.text);
    EXPECT_EQ(label.color(), c.color) << c.text;
  }
  EXPECT_FALSE(Find("Screen/Main/Floating/Amount").activeSelf()) << "the template itself is never shown";
}

TEST_F(UIManagerTest, AFloatingAmountRisesAndRemovesItselfWhenItsAnimationEnds) {
  Open();
  Interface().MissingTextHandler(50, PlayerCoinUpdateOption::Add);
  Interface().MissingTextHandler(20, PlayerCoinUpdateOption::Extract);
  // The second amount does not replace the first; each call makes its own copy of the template.
  ASSERT_EQ(FloatingAmounts().size(), 2u);
  engine.RunFrame(kFrame);
  const auto* rising = FloatingAmounts()[0]->Find("Label")->GetComponent<engine::RectTransform>();
  EXPECT_GT(rising->anchoredPosition().y, 0);

  // Together with the frame above this is a little over half a second, by which time both amounts
  // must be gone.
  RunSeconds(0.5);
  EXPECT_TRUE(FloatingAmounts().empty());
  EXPECT_EQ(Find("Screen/Main/Floating").children().size(), 1u) << "only the template is left";
  // The template still makes the next one.
  Interface().MissingTextHandler(7, PlayerCoinUpdateOption::Add);
  EXPECT_EQ(FloatingAmounts().size(), 1u);
}

TEST_F(UIManagerTest, NoFloatingAmountWithoutTheTemplateOrTheWrapper) {
  // Each field is set to null in its own round while the other stays, so either one missing is
  // enough to show nothing.
  for (const char* missing : {"missingTextTemplate", "missingTextsWrapper"}) {
    SCOPED_TRACE(missing);
    Json fields = InterfaceFields();
    fields[missing] = nullptr;
    Open(HudScene(fields));
    Interface().MissingTextHandler(50, PlayerCoinUpdateOption::Add);
    EXPECT_TRUE(FloatingAmounts().empty());
    // Takes the old interface away before the next round opens its scene; the frame lets the
    // unloading finish.
    engine.UnloadScene(*shop);
    engine.RunFrame(kFrame);
  }
}

TEST_F(UIManagerTest, TheTopOfTheHudMovesDownByTheSafeAreaInset) {
  struct Case {
    float safeHeight;
    // Where the heights differ, the rows fit 50 plus half the difference: 1840 differs by 80,
    // giving 50 + 40 = 90, and 1960 by 40, giving 50 + 20 = 70. With no difference the offset is
    // 0, not 50.
    float topOffset;
  };
  // The screen is 1920 pixels tall.
  const std::vector<Case> cases = {
      {1840, -90},  // a cutout of 80 pixels
      {1920, 0},    // none
      {1960, -70},  // a safe area reported taller than the screen counts by its size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.safeHeight);
    // Set before the scene opens, so that the interface already starts with this safe area.
    Device().SetSafeArea({0, 0, 1080, c.safeHeight});
    Open();
    const auto& rect = *Find("Screen/Main").GetComponent<engine::RectTransform>();
    EXPECT_FLOAT_EQ(rect.offsetMax().y, c.topOffset);
    EXPECT_FLOAT_EQ(rect.offsetMax().x, 0);
    EXPECT_EQ(rect.offsetMin(), glm::vec2(0, 0)) << "the bottom is not inset";
    engine.UnloadScene(*shop);
    engine.RunFrame(kFrame);
  }
}

TEST_F(UIManagerTest, BeforeTheFirstFrameTheCoinsVersionAndLocalizedLabelsAreSet) {
  // Saved before the scene opens, because the label is expected to show the stored amount from the
  // start. 1250 reads 1.2K, not 1.3K.
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 1250));
  Open();
  EXPECT_EQ(TextAt("Screen/Main/Coins").text(), "1.2K");
  EXPECT_EQ(TextAt("Screen/Settings/Version").text(), "V0.4.7");
  // The entry without a label between them is skipped.
  EXPECT_EQ(TextAt("Screen/Main/Title A").text(), "Settings");
  EXPECT_EQ(TextAt("Screen/Main/Title B").text(), "Map");
}

TEST_F(UIManagerTest, EachButtonPlaysTheClickAndTogglesItsScreen) {
  struct Case {
    const char* button;
    // Objects shown before the press, and the ones shown after it.
    std::vector<std::string> before, after;
    // How many click sounds one press makes; no other sound may be played, so this is also the
    // total.
    int clicks;
  };
  // Toggling buttons appear twice, once from hidden and once from shown. The market button appears
  // with the player modal both hidden and shown, and must leave it as it was.
  const std::vector<Case> cases = {
      {"Settings Button", {}, {"Settings"}, 1},
      {"Settings Button", {"Settings"}, {}, 1},
      {"Map Button", {}, {"Map"}, 1},
      {"Map Button", {"Map"}, {}, 1},
      // The back button of the shop information: the map again, the modal gone, two clicks.
      {"Back Button", {"Info"}, {"Map"}, 2},
      {"Market Button", {}, {}, 1},
      {"Market Button", {"Player Modal"}, {"Player Modal"}, 1},
      {"Player Button", {}, {"Player Modal"}, 1},
      {"Player Button", {"Player Modal"}, {}, 1},
      {"Staff Button", {}, {"Staff Modal"}, 1},
  };
  // Every screen here is set before a press and compared after it, so a button that also changes
  // another screen fails. The Ad Modal is in no row and must therefore stay hidden throughout.
  const std::vector<std::string> screens = {"Map", "Settings", "Info", "Player Modal", "Staff Modal", "Ad Modal"};
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.button) + " with " + std::to_string(c.before.size()) + " shown");
    for (const std::string& screen : screens) {
      Find("Screen/" + screen).SetActive(std::find(c.before.begin(), c.before.end(), screen) != c.before.end());
    }
    // Cleared after the screens are set up, so that only the sounds of this press are counted.
    sound->played.clear();
    Press(c.button);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(sound->played.size(), static_cast<std::size_t>(c.clicks)) << "no other sound";
    for (const std::string& screen : screens) {
      const bool shown = std::find(c.after.begin(), c.after.end(), screen) != c.after.end();
      EXPECT_EQ(Find("Screen/" + screen).activeSelf(), shown) << screen;
    }
  }
}

TEST_F(UIManagerTest, AButtonWhoseScreenIsMissingOnlyClicks) {
  Json fields = InterfaceFields();
  // An empty object leaves the interface without its reference while the screen itself stays in
  // the scene, which is why the screens can still be checked for staying hidden below.
  fields["playerUpgradeModal"] = Json::object();
  fields["settingsModal"] = Json::object();
  fields["levelMapScreen"] = Json::object();
  fields["levelMapInfoModal"] = Json::object();
  Open(HudScene(fields));
  for (const char* button : {"Player Button", "Settings Button", "Map Button", "Back Button"}) {
    sound->played.clear();
    Press(button);
    // The clicks do not depend on the screens: the back button still makes its two with nothing to
    // toggle.
    EXPECT_EQ(Clicks(), std::string(button) == "Back Button" ? 2 : 1) << button;
  }
  for (const char* screen : {"Player Modal", "Settings", "Map", "Info"}) {
    EXPECT_FALSE(Find(std::string("Screen/") + screen).activeSelf()) << screen;
  }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(UIManagerTest, TheRewardOfferOpensAndClosesItsModal) {
  Open();
  UIManager& ui = Interface();
  // The two overloads are both tried: this one takes plain callbacks, the later one an ad type, a
  // placement and AdCallbacks. The reset between them shows that the modal can open again after
  // closing.
  ui.AdModalHandler(
      "icons/star", "ATM", "ATM_DEFINITION", [] {}, [] {}, "120", "CLAIM", "NO_THANKS");
  EXPECT_TRUE(Find("Screen/Ad Modal").activeSelf());
  ui.ResetAdModal();
  EXPECT_FALSE(Find("Screen/Ad Modal").activeSelf());
  ui.AdModalHandler(
      "icons/star", "JETPACK", "JETPACK_DEFINITION", pizzeria::AdType::Rewarded, "Bonus-Rewarded",
      pizzeria::AdCallbacks{}, [] {}, "", "CLAIM", "NO_THANKS");
  EXPECT_TRUE(Find("Screen/Ad Modal").activeSelf());
}

TEST_F(UIManagerTest, TheInterfaceIsTheSceneInstanceUntilItGoes) {
  Open();
  EXPECT_EQ(UIManager::Instance, &Interface());
  engine.UnloadScene(*shop);
  // The instance is checked only after a frame has followed the unloading.
  engine.RunFrame(kFrame);
  EXPECT_EQ(UIManager::Instance, nullptr);
}

class GameManagerTest : public HudFixture {};

TEST_F(GameManagerTest, WrittenCoinsAreNeverNegativeAndAreShownAndSaved) {
  struct Case {
    int written;
    int stored;
  };
  // Negative amounts are stored as 0, so -7 becomes 0, while 0 and large amounts are kept as
  // written.
  const std::vector<Case> cases = {{120, 120}, {-7, 0}, {0, 0}, {1'500'000, 1'500'000}};
  Open();
  GameManager& money = *Find("Interface").GetComponent<GameManager>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    money.PlayerMoney(c.written);
    EXPECT_EQ(money.playerMoney, c.stored);
    // With an argument PlayerMoney writes; without one it reads the save file, unlike the
    // playerMoney field compared above.
    EXPECT_EQ(money.PlayerMoney(), c.stored) << "read back from the save file";
    EXPECT_EQ(DatabaseController::GetDataFromLocal<int>("playerMoney"), c.stored);
    EXPECT_EQ(TextAt("Screen/Main/Coins").text(), std::to_string(c.stored)) << "digits, not the short coin text";
  }
}

TEST_F(GameManagerTest, ReadingGivesTheSavedCoinsNotTheLastWrite) {
  Open();
  GameManager& money = *Find("Interface").GetComponent<GameManager>();
  money.PlayerMoney(40);
  // Goes past GameManager straight to the save, so a getter that returned the last written amount
  // would give 40 here instead of 75.
  ASSERT_TRUE(DatabaseController::SetDataInLocal("playerMoney", 75));
  EXPECT_EQ(money.PlayerMoney(), 75);
}

}  // namespace

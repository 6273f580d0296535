/*
 * Opens a shop with a prepared saved game, presses the map button and checks what each shop's item
 * offers: caption, logo, click handlers and animation. Pressing an item leads on to the info
 * modal, whose progress, title and enter button are checked as well. The tests prepare the shipped
 * scenes and the save before OpenShop, and the map is read only after OpenMap. The last test
 * checks the title's line breaks without a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ShopHudFixture.h"
#include "engine/ui/Button.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/LevelMap.h"

namespace {

using namespace hudtest;
using pizzeria::LevelMapItemModel;
using pizzeria::LocalizationController;

class LevelMapTest : public ShopHudFixture {
 protected:
  void OpenMap() { Find("Interface/HUD/Main Screen/Side Buttons/Map Button").GetComponent<engine::Button>()->Press(); }
  // Levels count from 1 as in their names, while levelItems counts from 0, so level 2 reads index
  // 1. A level outside the list, 0 included, makes at() throw.
  const LevelMapItemModel& Item(int level) const {
    return Ui().levelMapScreen.levelItems.at(static_cast<std::size_t>(level - 1));
  }
  bool ItemShown(int level) const { return Item(level).LevelMapItem->activeSelf(); }
  std::string Caption(int level) const { return Item(level).levelText->text(); }
  // Handlers on the title and the state button.
  std::pair<int, int> Handlers(int level) const {
    // The counts show whether a press can do anything: {0, 0} means that neither button reacts,
    // and {1, 1} that each has exactly one handler.
    return {Item(level).levelTitleButton->onClick().listenerCount(),
            Item(level).levelStateButton->onClick().listenerCount()};
  }
  bool Blops(int level) const { return Item(level).levelItemAnimator->GetBool("isBlop"); }
  // The logo is drawn by a child of the title button, not by the button's own image.
  std::string ItemLogo(int level) const {
    return Item(level).levelTitleButton->gameObject().Find("Logo")->GetComponent<engine::Image>()->sprite();
  }
  bool InfoShown() const { return Ui().levelMapInfoModal.wrapper->activeSelf(); }
  bool MapShown() const { return Ui().levelMapScreen.wrapper->activeSelf(); }
  // Expected captions are looked up in the language package, so these checks do not depend on the
  // wording of a translation.
  static std::string Text(const char* key) { return LocalizationController::LanguagePackage[key]; }
  std::vector<std::string> Pips() const {
    std::vector<std::string> pips;
    for (const auto& pip : Ui().levelMapInfoModal.levelProgressWrapper->children()) {
      // A pip counts as on only if its sprite is the modal's active image. Whatever else it shows
      // reads as off.
      pips.push_back(pip->GetComponent<engine::Image>()->sprite() == Ui().levelMapModalLevelActiveImage ? "on" : "off");
    }
    return pips;
  }
};

TEST_F(LevelMapTest, TheCurrentShopTheNewlyOpenOneAndTheNextToUnlock) {
  ShipScenes({"level-1", "level-2"});
  // Level 2 is unlocked but its progress is left alone, which is what makes it NEW in the table
  // below. The later test with progress 3 gets the shop's name in its place.
  Save([](pizzeria::GameData& game) { game.levels.Get("level-2")->unlocked = true; });
  OpenShop();
  OpenMap();
  ASSERT_TRUE(MapShown());

  struct Expected {
    bool shown;
    std::string caption;
    std::pair<int, int> handlers;
    bool blop;
  };
  // One row per level from 1 to 4. The first level after the unlocked ones is shown as NEXT
  // without handlers, and the one beyond it is hidden.
  const Expected expected[] = {{true, Text("YOU_ARE_HERE"), {0, 0}, false},
                               {true, Text("NEW"), {1, 1}, true},
                               {true, Text("NEXT"), {0, 0}, false},
                               {false, "", {0, 0}, false}};
  for (int level = 1; level <= 4; ++level) {
    const Expected& e = expected[level - 1];
    SCOPED_TRACE("level-" + std::to_string(level));
    EXPECT_EQ(ItemShown(level), e.shown);
    // A hidden item's caption is not compared, so the empty text in the fourth row is only a
    // filler. Handlers and animation are checked for hidden items too.
    if (e.shown) {
      EXPECT_EQ(Caption(level), e.caption);
    }
    EXPECT_EQ(Handlers(level), e.handlers);
    EXPECT_EQ(Blops(level), e.blop);
  }
  EXPECT_EQ(ItemLogo(2), Item(2).levelLogo);

  OpenMap();
  EXPECT_FALSE(MapShown()) << "the map button closes the map it opened";
}

TEST_F(LevelMapTest, AShopPlayedBeforeIsNamedAndDoesNotCallForAttention) {
  ShipScenes({"level-1", "level-2"});
  Save([](pizzeria::GameData& game) {
    game.levels.Get("level-2")->unlocked = true;
    game.levels.Get("level-2")->levelProgress = 3;
  });
  OpenShop();
  OpenMap();
  EXPECT_EQ(Caption(2), "PIZZA HOT");
  EXPECT_FALSE(Blops(2));
  EXPECT_EQ(Caption(3), Text("NEXT"));
}

TEST_F(LevelMapTest, FromTheSecondShopTheFirstOneCanBeEnteredAndTheCurrentOneCannot) {
  ShipScenes({"level-1", "level-2"});
  Save([](pizzeria::GameData& game) {
    game.levels.Get("level-1")->levelProgress = 9;
    game.levels.Get("level-2")->unlocked = true;
    game.levels.Get("level-2")->levelProgress = 1;
  });
  // The first argument counts from 0, so 1 opens the second shop, and the items agree: number 2
  // carries YOU_ARE_HERE. The second argument is the following shop, 2 for the third.
  OpenShop(1, 2);
  OpenMap();
  EXPECT_EQ(Caption(1), "TOMATO'S PIZZA");
  EXPECT_EQ(Handlers(1), std::make_pair(1, 1));
  EXPECT_EQ(Caption(2), Text("YOU_ARE_HERE"));
  EXPECT_EQ(Handlers(2), std::make_pair(0, 0));
  EXPECT_TRUE(ItemShown(3));
  EXPECT_FALSE(ItemShown(4));
}

TEST_F(LevelMapTest, AnOpenShopWithoutItsSceneIsShownAsComingAndCannotBeEntered) {
  // Only the first scene is shipped, so level 2 is unlocked without a scene behind it. That
  // combination brings up the coming logo.
  ShipScenes({"level-1"});
  Save([](pizzeria::GameData& game) { game.levels.Get("level-2")->unlocked = true; });
  OpenShop();
  OpenMap();
  EXPECT_TRUE(ItemShown(2));
  EXPECT_EQ(ItemLogo(2), Ui().comingLevelLogo);
  // The item still reacts to a press and opens the modal. Entering is prevented there twice over,
  // with the enter button hidden and no handler on it.
  Item(2).levelStateButton->Press();
  ASSERT_TRUE(InfoShown());
  EXPECT_EQ(Ui().levelMapInfoModal.shopLogo->sprite(), Ui().comingLevelLogo);
  EXPECT_FALSE(Ui().levelMapInfoModal.enterButton->gameObject().activeSelf());
  EXPECT_EQ(Ui().levelMapInfoModal.enterButton->onClick().listenerCount(), 0);
}

// One amount of bought pads with the percentage and pips it has to give. The output operator makes
// a failure print the case's name.
struct InfoCase {
  const char* name;
  int bought;
  const char* percent;
  std::vector<std::string> pips;
  friend std::ostream& operator<<(std::ostream& out, const InfoCase& c) { return out << c.name; }
};

class LevelInfoTest : public LevelMapTest, public ::testing::WithParamInterface<InfoCase> {};

TEST_P(LevelInfoTest, TheModalShowsTheShopsProgressRoundedUpWithAPipPerQuarter) {
  ShipScenes({"level-1", "level-2"});
  Save([](pizzeria::GameData& game) {
    game.levels.Get("level-1")->levelProgress = 9;
    game.levels.Get("level-2")->unlocked = true;
  });
  Buy("level-1", GetParam().bought);
  // The second shop is opened so that the first one is not the current shop, because the current
  // shop's item has no handlers and could not be pressed.
  OpenShop(1, 2);
  OpenMap();
  Item(1).levelTitleButton->Press();
  ASSERT_TRUE(InfoShown());
  EXPECT_FALSE(MapShown());
  EXPECT_EQ(Ui().levelMapInfoModal.levelProgressText->text(), GetParam().percent);
  EXPECT_EQ(Pips(), GetParam().pips);
  EXPECT_EQ(Ui().levelMapInfoModal.title->text(), "TOMATO'S<br>PIZZA");
  EXPECT_EQ(Ui().levelMapInfoModal.shopLogo->sprite(), Item(1).levelLogo);
  EXPECT_TRUE(Ui().levelMapInfoModal.enterButton->gameObject().activeSelf());
  // Exactly one handler: with none the button would do nothing, and with two a press would run the
  // entry twice.
  EXPECT_EQ(Ui().levelMapInfoModal.enterButton->onClick().listenerCount(), 1);
}

// The cases sit on both sides of the quarter marks, out of 22 pads. 5 pads are 22.7 percent, shown
// as 23 and still without a pip, while 6 are 27.3, shown as 28 with one. 16 give 73 and two pips,
// 17 give 78 and three. 21 give 95.5, shown as 96, so the fourth pip comes only with all 22.
INSTANTIATE_TEST_SUITE_P(Progress, LevelInfoTest,
                         ::testing::Values(InfoCase{"NothingBought", 0, "0%", {"off", "off", "off", "off"}},
                                           InfoCase{"FiveOfTwentyTwo", 5, "23%", {"off", "off", "off", "off"}},
                                           InfoCase{"SixOfTwentyTwo", 6, "28%", {"on", "off", "off", "off"}},
                                           InfoCase{"SixteenOfTwentyTwo", 16, "73%", {"on", "on", "off", "off"}},
                                           InfoCase{"SeventeenOfTwentyTwo", 17, "78%", {"on", "on", "on", "off"}},
                                           InfoCase{"TwentyOneOfTwentyTwo", 21, "96%", {"on", "on", "on", "off"}},
                                           InfoCase{"AllTwentyTwo", 22, "100%", {"on", "on", "on", "on"}}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(LevelMapTest, TheBackButtonShowsTheMapAgainAndHidesTheModal) {
  ShipScenes({"level-1", "level-2"});
  Save([](pizzeria::GameData& game) { game.levels.Get("level-2")->unlocked = true; });
  OpenShop();
  OpenMap();
  Item(2).levelTitleButton->Press();
  EXPECT_EQ(Ui().levelMapInfoModal.title->text(), "PIZZA<br>HOT");
  Find("Interface/HUD/Level Info Modal/Panel/Back").GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(InfoShown());
  EXPECT_TRUE(MapShown());
  // The map was filled once by the map button and once by the way back. Handlers added on top of
  // the old ones would give 2 here.
  EXPECT_EQ(Handlers(2), std::make_pair(1, 1)) << "the map was filled again";
}

// Each space turns into a line break, and a name of one word comes back unchanged. The apostrophe
// is kept as it is.
TEST(LevelMapTitleTest, EveryWordOfTheNameOnALineOfItsOwn) {
  EXPECT_EQ(pizzeria::LevelMap::TitleLines("PIZZA HOT"), "PIZZA<br>HOT");
  EXPECT_EQ(pizzeria::LevelMap::TitleLines("BABY JOHN'S"), "BABY<br>JOHN'S");
  EXPECT_EQ(pizzeria::LevelMap::TitleLines("ONE"), "ONE");
}

}  // namespace

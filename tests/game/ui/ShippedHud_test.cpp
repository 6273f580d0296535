/*
 * Loads the game's HUD template through a HudLoader and checks the interface that results: hidden
 * modals, wired buttons, translated labels, the map toggle and the floating amounts. Each test
 * opens a scene made by LoaderScene and then reaches the interface through UIManager::Instance.
 * The last test removes the template from the same scene and expects neither a HUD nor an
 * instance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HudFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/HudLoader.h"
#include "game/ui/UIManager.h"

namespace {

using namespace hudtest;
using pizzeria::HudLoader;
using pizzeria::PlayerCoinUpdateOption;
using pizzeria::UIManager;

// The game's own HUD template, put into a scene the way a shop puts it there.
class ShippedHudTest : public HudFixture {
 protected:
  // The last test edits this JSON by position (object 1, component 0), so a change of order here
  // has to be made there too.
  static Json LoaderScene(const std::string& templateName = "hud") {
    return Json{{"objects",
                 {{{"name", "Localization"}, {"components", {Component("LocalizationController")}}},
                  {{"name", "Interface"}, {"components", {Component("HudLoader", {{"hudTemplate", templateName}})}}}}}};
  }
  // Dereferences the loader's HUD unchecked, so it is only for scenes whose template loads; the
  // last test compares the pointer itself.
  engine::GameObject& Hud() const { return *Find("Interface").GetComponent<HudLoader>()->hud(); }
};

TEST_F(ShippedHudTest, EveryModalStartsHiddenAndEveryButtonRowIsWired) {
  Open(LoaderScene());
  ASSERT_NE(UIManager::Instance, nullptr);
  UIManager& ui = *UIManager::Instance;
  EXPECT_EQ(&ui.gameObject(), &Hud());
  const std::vector<engine::GameObject*> modals = {
      ui.levelMapScreen.wrapper.get(),           ui.settingsModal.wrapper.get(),
      ui.levelMapInfoModal.wrapper.get(),        ui.playerUpgradeModal.UpgradeModal.get(),
      ui.staffUpgradeModal.UpgradeModal.get(),   ui.admodal.adModalContainer.get(),
      ui.offlineRewardModal.modalContainer.get()};
  for (engine::GameObject* modal : modals) {
    ASSERT_NE(modal, nullptr);
    EXPECT_FALSE(modal->activeSelf()) << modal->name();
  }
  // Without this an empty list would skip the loop and the test would pass with nothing checked.
  ASSERT_FALSE(ui.buttons.empty());
  for (const auto& row : ui.buttons) {
    ASSERT_NE(row.button.get(), nullptr);
    // Exactly one: with none a press does nothing, and with two a toggle would undo itself.
    EXPECT_EQ(row.button->onClick().listenerCount(), 1) << row.button->gameObject().Path();
  }
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ShippedHudTest, EveryLocalizedLabelFindsItsText) {
  Open(LoaderScene());
  const UIManager& ui = *UIManager::Instance;
  ASSERT_FALSE(ui.textsToBeLocalized.empty());
  for (const auto& entry : ui.textsToBeLocalized) {
    ASSERT_NE(entry.text.get(), nullptr) << entry.localizationKey;
    EXPECT_NE(entry.text->text(), "null") << entry.localizationKey;
    EXPECT_NE(entry.text->text(), entry.localizationKey);
  }
}

TEST_F(ShippedHudTest, TheMapButtonOpensTheMapAndItsCloseButtonClosesIt) {
  Open(LoaderScene());
  UIManager& ui = *UIManager::Instance;
  engine::Button* open = nullptr;
  engine::Button* close = nullptr;
  for (const auto& row : ui.buttons) {
    // Opening and closing share one callback, so the row's place in the tree tells them apart: a
    // button below the map's wrapper is the closing one.
    if (row.callback != pizzeria::ButtonCallbackOptions::LevelMapScreenToggle) continue;
    (row.button->gameObject().IsDescendantOf(*ui.levelMapScreen.wrapper) ? close : open) = row.button.get();
  }
  ASSERT_NE(open, nullptr);
  ASSERT_NE(close, nullptr);
  open->Press();
  EXPECT_TRUE(ui.levelMapScreen.wrapper->activeSelf());
  close->Press();
  EXPECT_FALSE(ui.levelMapScreen.wrapper->activeSelf());
}

TEST_F(ShippedHudTest, TheFloatingAmountFadesWhileItRisesAndThenGoes) {
  Open(LoaderScene());
  UIManager& ui = *UIManager::Instance;
  engine::GameObject& wrapper = *ui.missingTextsWrapper;
  const std::size_t before = wrapper.children().size();
  ui.MissingTextHandler(50, PlayerCoinUpdateOption::Add);
  ASSERT_EQ(wrapper.children().size(), before + 1);
  // Handles, not raw pointers, because the amount destroys itself during the loop below and the
  // handles then test false.
  const engine::Handle<engine::GameObject> amount(wrapper.children().back().get());
  const engine::Handle<engine::Text> label(amount->GetComponentInChildren<engine::Text>());
  EXPECT_EQ(label->text(), "+50");

  // Starts above full opacity, so that the first comparison holds for an alpha of 1.
  float lastAlpha = 2;
  // At most 30 frames of 0.1 s, or 3 seconds; the loop ends earlier once the label is gone.
  for (int frame = 0; frame < 30 && label; ++frame) {
    EXPECT_LE(label->color().a, lastAlpha);
    EXPECT_EQ(label->color().g, 1) << "the fade keeps the green";
    lastAlpha = label->color().a;
    engine.RunFrame(0.1);
  }
  EXPECT_FALSE(amount) << "the amount removed itself";
  EXPECT_LT(lastAlpha, 0.5);
  EXPECT_EQ(wrapper.children().size(), before);
  EXPECT_TRUE(logged.empty()) << logged.front();
}

TEST_F(ShippedHudTest, ALoaderWithoutATemplateLeavesTheSceneWithoutAHud) {
  Json scene = LoaderScene();
  scene["objects"][1]["components"][0]["fields"]["hudTemplate"] = nullptr;
  Open(scene);
  EXPECT_EQ(Find("Interface").GetComponent<HudLoader>()->hud(), nullptr);
  EXPECT_EQ(UIManager::Instance, nullptr);
  EXPECT_FALSE(logged.empty()) << "the missing template is reported";
}

}  // namespace

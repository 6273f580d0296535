/*
 * Rebuilds the level map from the saved shops whenever it opens and fills the modal of a tapped
 * shop. ScreenHandler walks the items, sets captions, logos and click listeners, and shows the map
 * once the walk is done. A listener carries its own copy of the shop's record into
 * InfoModalHandler, which hides the map, fills the modal and passes the shop's name to
 * ShopTravel::Enter through the enter button. Widgets are reached through handles that are checked
 * for null, so a missing one is skipped.
 */
#include "game/ui/LevelMap.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "game/localization/LocalizationController.h"
#include "game/persistence/DatabaseController.h"
#include "game/persistence/GameDataHelpers.h"
#include "game/ui/ShopTravel.h"
#include "game/ui/UIManager.h"

namespace pizzeria {
namespace {

constexpr const char* kBlop = "isBlop";
constexpr int kPipStep = 25;

void SetCaption(const LevelMapItemModel& item, const std::string& caption) {
  if (engine::Text* text = item.levelText.get()) text->SetText(caption);
}

void Show(const engine::Handle<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* target = object.get()) target->SetActive(shown);
}

// The picture on the item's title button.
void SetItemLogo(const LevelMapItemModel& item, const std::string& logo) {
  engine::Button* button = item.levelTitleButton.get();
  if (!button) return;
  for (const auto& child : button->gameObject().children()) {
    // The first child with an Image takes the logo and the search ends there.
    if (auto* image = child->GetComponent<engine::Image>()) {
      image->SetSprite(logo);
      return;
    }
  }
}

}  // namespace

// Two spaces in a row give two breaks, so an empty line between the words.
std::string LevelMap::TitleLines(const std::string& shopName) {
  std::string lines;
  for (const char c : shopName) {
    if (c == ' ') {
      lines += "<br>";
    } else {
      lines += c;
    }
  }
  return lines;
}

void LevelMap::ScreenHandler(UIManager& ui) {
  engine::GameObject* map = ui.levelMapScreen.wrapper.get();
  if (!map) return;
  if (map->activeSelf()) {
    map->SetActive(false);
    return;
  }
  const LevelDictionary levels = DatabaseController::GetDataFromLocal<LevelDictionary>("levels");
  const engine::Handle<UIManager> self(&ui);
  bool previousOpen = false;
  engine::Animator* blopTarget = nullptr;
  // Relies on the items being in shop order. With shops 1 and 2 open and 3 and 4 locked, item 3 is
  // shown with the NEXT caption, the walk ends and item 4 is left as it was.
  for (const LevelMapItemModel& item : ui.levelMapScreen.levelItems) {
    // Caught per item: one that throws is logged and the walk goes on.
    try {
      const LevelModel* shop = levels.Get(item.levelName);
      if (!shop) {
        engine::Log::Warning("The level map's item \"" + item.levelName + "\" is not a shop of the save file");
        continue;
      }
      const bool current = item.levelName == UIManager::_currentLevel;
      if (current) {
        SetCaption(item, LocalizationController::LanguagePackage["YOU_ARE_HERE"]);
      } else {
        SetCaption(item, shop->levelProgress != 0 ? shop->shopName : LocalizationController::LanguagePackage["NEW"]);
      }
      if (shop->unlocked) {
        const bool coming = !ShopTravel::SceneExists(ui.engine(), item.levelName);
        SetItemLogo(item, coming ? ui.comingLevelLogo : item.levelLogo);
        for (engine::Button* button : {item.levelTitleButton.get(), item.levelStateButton.get()}) {
          if (!button) continue;
          // Without this, listeners would pile up with every opening and one tap would run them
          // all. The current shop's buttons stay without a listener.
          button->onClick().RemoveAllListeners();
          if (current) continue;
          // The record is copied because levels ends with this call, while the tap comes later.
          button->onClick().AddListener([self, name = item.levelName, logo = item.levelLogo, record = *shop] {
            if (UIManager* open = self.get()) InfoModalHandler(*open, name, logo, record);
          });
        }
        Show(item.LevelMapItem, true);
        // Of several open, unplayed shops the last in the list is kept.
        if (shop->levelProgress == 0 && !current) blopTarget = item.levelItemAnimator.get();
        previousOpen = true;
      } else if (previousOpen) {
        Show(item.LevelMapItem, true);
        SetCaption(item, LocalizationController::LanguagePackage["NEXT"]);
        break;
      } else {
        previousOpen = false;
      }
    } catch (const std::exception& error) {
      engine::Log::Warning("The level map's item \"" + item.levelName + "\" was not shown: " + error.what());
    }
  }
  map->SetActive(true);
  if (blopTarget) blopTarget->SetBool(kBlop, true);
}

void LevelMap::InfoModalHandler(UIManager& ui, const std::string& name, const std::string& logo,
                                const LevelModel& shop) {
  LevelMapInfoModalModel& modal = ui.levelMapInfoModal;
  Show(ui.levelMapScreen.wrapper, false);
  // Rounded up, so 49.2 counts as 50 and lights two pips.
  const int progress =
      static_cast<int>(std::ceil(GameDataHelpers::LevelProgressCalculator(name, std::nullopt, std::nullopt)));

  // The k-th pip is lit once the shop is 25 k percent bought.
  if (engine::GameObject* pips = modal.levelProgressWrapper.get()) {
    int threshold = kPipStep;
    for (const auto& pip : pips->children()) {
      engine::Image* image = pip->GetComponent<engine::Image>();
      // The threshold moves on only past a lit pip: at 60 the pips for 25 and 50 are lit, it stops
      // at 75 and the rest stay passive.
      const bool lit = threshold <= progress;
      if (image) image->SetSprite(lit ? ui.levelMapModalLevelActiveImage : ui.levelMapModalLevelPassiveImage);
      if (lit) threshold += kPipStep;
    }
  }
  if (engine::Text* title = modal.title.get()) title->SetText(TitleLines(shop.shopName));
  const bool enterable = ShopTravel::SceneExists(ui.engine(), name);
  if (engine::Image* shopLogo = modal.shopLogo.get()) shopLogo->SetSprite(enterable ? logo : ui.comingLevelLogo);
  if (engine::Text* text = modal.levelProgressText.get()) text->SetText(std::to_string(progress) + "%");

  if (engine::Button* enter = modal.enterButton.get()) {
    // The modal is shared by the shops, so the listener of the one shown before has to go.
    enter->onClick().RemoveAllListeners();
    enter->gameObject().SetActive(enterable);
    if (enterable) enter->onClick().AddListener([name] { ShopTravel::Enter(name); });
  }
  Show(modal.wrapper, true);
}

}  // namespace pizzeria

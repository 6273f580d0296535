/*
 * Fills the rows of an upgrade modal from saved levels and the design table, wires their buttons
 * to the caller's actions, and updates or empties them later. Prepare works out the rows, Refresh
 * changes one row after a purchase, and Clear hides the buttons and drops their handlers. Prepare
 * adds handlers without removing old ones and does not hide the top-level markers, so Clear has to
 * run between two calls of it. Null handles are skipped, so a row may lack a button, a price text
 * or its pips.
 */
#include "game/ui/UpgradeModalRows.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "game/localization/LocalizationController.h"
#include "game/ui/UIManager.h"

namespace pizzeria {

namespace {

constexpr const char* kFreeKey = "FREE";

void Show(const UpgradeModalButtonModel& button, bool shown) {
  if (engine::GameObject* object = button.buttonObject.get()) object->SetActive(shown);
}

void TakeHandlersOff(const UpgradeModalButtonModel& button) {
  if (engine::Button* element = button.button.get()) element->onClick().RemoveAllListeners();
}

// Child k (from 1) of the wrapper is a pip; it shows the bought picture when chosen.
void SetPips(const UpgradableItemModel& row, const std::function<bool(int)>& bought, const std::string& active,
             const std::string& passive) {
  engine::GameObject* wrapper = row.featureLevelWrapper.get();
  if (!wrapper) return;
  const engine::Transform& pips = wrapper->transform();
  for (int k = 1; k <= pips.childCount(); ++k) {
    // Levels count from 1 and children from 0, so level 3 is child 2. A child without an image
    // still uses up its number.
    auto* image = pips.GetChild(k - 1).gameObject().GetComponent<engine::Image>();
    if (!image) continue;
    // With an empty passive name, pips that are not chosen stay as they are; Refresh relies on
    // this to light one pip without darkening the earlier ones.
    if (bought(k)) {
      image->SetSprite(active);
    } else if (!passive.empty()) {
      image->SetSprite(passive);
    }
  }
}

}  // namespace

std::string UpgradeModalRows::PriceText(int cost) {
  if (cost < 1) return LocalizationController::LanguagePackage[kFreeKey];
  return UIManager::FormatCoinCount(cost);
}

FeatureUpgradeLevelCostEarningModel UpgradeModalRows::LevelEntry(const std::vector<FeatureUpgradeModel>& design,
                                                                 UpgradeModalOptions group, const std::string& feature,
                                                                 int level) {
  for (const FeatureUpgradeModel& model : design) {
    if (model.target != group || model.featureDatabaseName != feature) continue;
    for (const FeatureUpgradeLevelCostEarningModel& entry : model.levelCostEarning) {
      if (entry.level == level) return entry;
    }
    break;
  }
  FeatureUpgradeLevelCostEarningModel blank;
  blank.level = level;
  blank.cost = 0;
  return blank;
}

void UpgradeModalRows::Prepare(const OrderedDictionary<UpgradableObject>& savedLevels,
                               const std::vector<FeatureUpgradeModel>& design, const Actions& actions) {
  for (UpgradableItemModel& row : _modal.upgradableItems) {
    // The try is inside the loop so that an exception in one row is logged and the rows after it
    // are still filled.
    try {
      const UpgradableObject* saved = savedLevels.Get(row.featureDatabaseName);
      if (!saved) {
        engine::Log::Warning("the upgrade row \"" + row.featureDatabaseName +
                             "\" has no saved level in this shop: it offers nothing");
        continue;
      }
      PrepareRow(row, saved->level, design, actions);
    } catch (const std::exception& error) {
      engine::Log::Warning("the upgrade row \"" + row.featureDatabaseName + "\" was not prepared: " + error.what());
    }
  }
}

void UpgradeModalRows::PrepareRow(UpgradableItemModel& row, int level, const std::vector<FeatureUpgradeModel>& design,
                                  const Actions& actions) {
  // With a saved level of 2, pips 1 and 2 get the active picture, the rest the passive one, and
  // the price below is that of level 3.
  SetPips(
      row, [level](int k) { return k <= level; }, _pips.active, _pips.passive);
  if (level >= kTopLevel) {
    ShowTopLevel(row);
    return;
  }
  // The price is set before either button is shown, so an exception here leaves a cleared row with
  // both still hidden.
  const FeatureUpgradeLevelCostEarningModel next = LevelEntry(design, _group, row.featureDatabaseName, level + 1);
  if (engine::Text* price = row.itemUpgradeButton.buttonText.get()) price->SetText(PriceText(next.cost));

  // The handlers hold copies of the feature name and the callbacks but no level, so they still fit
  // after Refresh moves the row up a level.
  const std::string feature = row.featureDatabaseName;
  Show(row.itemUpgradeButton, true);
  if (engine::Button* coin = row.itemUpgradeButton.button.get()) {
    coin->onClick().AddListener([buy = actions.buy, feature] {
      if (buy) buy(feature, UpgradePaymentType::Coin);
    });
  }
  Show(row.itemAdButton, true);
  // The handler refers to the row in place, so upgradableItems must not be resized while it is
  // attached.
  if (engine::Button* ad = row.itemAdButton.button.get()) {
    // The row is read again at the click: the model outlives the handler.
    ad->onClick().AddListener([&row, actions, feature] {
      if (!actions.showAd) return;
      actions.showAd(row, [buy = actions.buy, feature] {
        if (buy) buy(feature, UpgradePaymentType::Ad);
      });
    });
  }
}

// The two buttons are only hidden here; their handlers stay attached until Clear.
void UpgradeModalRows::ShowTopLevel(UpgradableItemModel& row) {
  Show(row.itemUpgradeButton, false);
  Show(row.itemAdButton, false);
  Show(row.itemFirstMaxButton, true);
  Show(row.itemSecondMaxButton, true);
}

void UpgradeModalRows::Clear() {
  for (UpgradableItemModel& row : _modal.upgradableItems) {
    Show(row.itemUpgradeButton, false);
    TakeHandlersOff(row.itemUpgradeButton);
    Show(row.itemAdButton, false);
    TakeHandlersOff(row.itemAdButton);
    Show(row.itemFirstMaxButton, false);
    Show(row.itemSecondMaxButton, false);
  }
}

bool UpgradeModalRows::Refresh(const std::optional<FeatureUpgradeLevelCostEarningModel>& next,
                               const FeatureUpgradeLevelCostEarningModel& bought, const std::string& feature) {
  for (UpgradableItemModel& row : _modal.upgradableItems) {
    if (row.featureDatabaseName != feature) continue;
    // After buying level 3 only pip 3 changes; pips 1 and 2 keep what Prepare gave them.
    SetPips(
        row, [&bought](int k) { return k == bought.level; }, _pips.active, "");
    if (bought.level >= kTopLevel) {
      ShowTopLevel(row);
    } else if (engine::Text* price = row.itemUpgradeButton.buttonText.get()) {
      // Without a next entry the cost counts as 0, which PriceText turns into the free text.
      price->SetText(PriceText(next ? next->cost : 0));
    }
    return true;
  }
  return false;
}

}  // namespace pizzeria

#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/OrderedDictionary.h"
#include "game/persistence/UpgradableObject.h"
#include "game/ui/UpgradeModalModel.h"
#include "game/vocabulary/FeatureUpgradeLevelCostEarningModel.h"
#include "game/vocabulary/FeatureUpgradeModel.h"
#include "game/vocabulary/UpgradeModalOptions.h"
#include "game/vocabulary/UpgradePaymentType.h"

namespace pizzeria {

// The rows of one upgrade modal: level pips, the price on the coin button, the
// advertisement button and the two markers of a feature at the top level. The rows
// keep nothing between openings: they are filled from the saved levels and the
// design table each time the modal opens and emptied when it closes.
class UpgradeModalRows {
 public:
  static constexpr int kTopLevel = 5;

  // What a row's buttons do: buy a level of the group's feature with this payment,
  // and show the row's rewarded advertisement whose reward buys one.
  struct Actions {
    std::function<void(const std::string& feature, UpgradePaymentType payment)> buy;
    std::function<void(const UpgradableItemModel& row, std::function<void()> rewarded)> showAd;
  };
  // The pictures of a bought and of a not yet bought level.
  struct Pips {
    std::string active;
    std::string passive;
  };

  UpgradeModalRows(UpgradeModalModel& modal, UpgradeModalOptions group, Pips pips)
      : _modal(modal), _group(group), _pips(std::move(pips)) {}

  // Fills every row from the saved levels; a row whose feature is not saved is left
  // without buttons and the others are filled.
  void Prepare(const OrderedDictionary<UpgradableObject>& savedLevels, const std::vector<FeatureUpgradeModel>& design,
               const Actions& actions);
  // Hides both buttons and both markers of every row and takes the buttons' handlers off.
  void Clear();
  // After a purchase: the pip of the level just bought, then the next price or, at the
  // top level, the markers. False when no row shows the feature.
  bool Refresh(const std::optional<FeatureUpgradeLevelCostEarningModel>& next,
               const FeatureUpgradeLevelCostEarningModel& bought, const std::string& feature);

  // The coin button's text for a price: the localized "FREE" below 1, else the coin text.
  static std::string PriceText(int cost);
  // The design entry of a level of the group's feature: only the first model of the
  // feature is searched; a blank entry (cost 0) when it has none.
  static FeatureUpgradeLevelCostEarningModel LevelEntry(const std::vector<FeatureUpgradeModel>& design,
                                                        UpgradeModalOptions group, const std::string& feature,
                                                        int level);

 private:
  void PrepareRow(UpgradableItemModel& row, int level, const std::vector<FeatureUpgradeModel>& design,
                  const Actions& actions);
  void ShowTopLevel(UpgradableItemModel& row);

  UpgradeModalModel& _modal;
  UpgradeModalOptions _group;
  Pips _pips;
};

}  // namespace pizzeria

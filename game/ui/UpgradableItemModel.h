#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/ads/AdType.h"
#include "game/ui/UpgradeModalButtonModel.h"

namespace pizzeria {

// One feature row of an upgrade modal: its level pips (the children of
// featureLevelWrapper), the coin and advertisement buttons and the two markers
// shown in their place at the top level.
struct UpgradableItemModel {
  std::string featureDatabaseName;
  engine::Handle<engine::GameObject> featureLevelWrapper;
  std::string adName;
  AdType adType = AdType::Rewarded;
  UpgradeModalButtonModel itemAdButton;
  UpgradeModalButtonModel itemUpgradeButton;
  UpgradeModalButtonModel itemFirstMaxButton;
  UpgradeModalButtonModel itemSecondMaxButton;

  static void RegisterFields(engine::FieldTable<UpgradableItemModel>& t) {
    t.Field("featureDatabaseName", &UpgradableItemModel::featureDatabaseName)
        .Field("featureLevelWrapper", &UpgradableItemModel::featureLevelWrapper)
        .Field("adName", &UpgradableItemModel::adName)
        .Field("adType", &UpgradableItemModel::adType)
        .Field("itemAdButton", &UpgradableItemModel::itemAdButton)
        .Field("itemUpgradeButton", &UpgradableItemModel::itemUpgradeButton)
        .Field("itemFirstMaxButton", &UpgradableItemModel::itemFirstMaxButton)
        .Field("itemSecondMaxButton", &UpgradableItemModel::itemSecondMaxButton);
  }
};

}  // namespace pizzeria

#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/UpgradableItemModel.h"

namespace pizzeria {

// The player's or the staff's upgrade modal: shown and hidden as a whole, one row
// per feature.
struct UpgradeModalModel {
  engine::Handle<engine::GameObject> UpgradeModal;
  engine::Handle<engine::Text> title;
  std::string titleLocalizationKey;
  std::vector<UpgradableItemModel> upgradableItems;

  static void RegisterFields(engine::FieldTable<UpgradeModalModel>& t) {
    t.Field("UpgradeModal", &UpgradeModalModel::UpgradeModal)
        .Field("title", &UpgradeModalModel::title)
        .Field("titleLocalizationKey", &UpgradeModalModel::titleLocalizationKey)
        .Field("upgradableItems", &UpgradeModalModel::upgradableItems);
  }
};

}  // namespace pizzeria

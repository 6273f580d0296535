#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomButtonModel.h"

namespace pizzeria {

// The offline reward modal: the coins earned while the game was closed, a claim
// button and an advertisement button for the doubled amount. The title's field
// name has a dotless i; scene files name it so.
struct OfflineRewardModalModel {
  engine::Handle<engine::GameObject> modalContainer;
  engine::Handle<engine::GameObject> modalWrapper;
  engine::Handle<engine::Text> modalTıtle;
  engine::Handle<engine::Image> modalIcon;
  engine::Handle<engine::Image> modalOtherIcon;
  engine::Handle<engine::Text> coinText;
  CustomButtonModel claimButton;
  CustomButtonModel adButton;

  static void RegisterFields(engine::FieldTable<OfflineRewardModalModel>& t) {
    t.Field("modalContainer", &OfflineRewardModalModel::modalContainer)
        .Field("modalWrapper", &OfflineRewardModalModel::modalWrapper)
        .Field("modalTıtle", &OfflineRewardModalModel::modalTıtle)
        .Field("modalIcon", &OfflineRewardModalModel::modalIcon)
        .Field("modalOtherIcon", &OfflineRewardModalModel::modalOtherIcon)
        .Field("coinText", &OfflineRewardModalModel::coinText)
        .Field("claimButton", &OfflineRewardModalModel::claimButton)
        .Field("adButton", &OfflineRewardModalModel::adButton);
  }
};

}  // namespace pizzeria

/*
 * Holds the links to the parts of the reward offer that a scene or template fills in and AdModal
 * works on. It has no behaviour of its own beyond registering its fields under the names used in
 * scene files.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/CustomButtonModel.h"

namespace pizzeria {

// The reward offer. The container's active state is the modal's visibility. The
// title's field name has a dotless i; scene files name it so.
struct AdModalModel {
  engine::Handle<engine::GameObject> adModalContainer;
  engine::Handle<engine::GameObject> adModalWrapper;
  engine::Handle<engine::Image> adModalImage;
  engine::Handle<engine::Text> adModalTıtle;
  engine::Handle<engine::Text> adModalDefinition;
  // Stays hidden when an offer opens and appears after the delay.
  CustomButtonModel adModalNoThanksButton;
  // Accepts the advertisement form; the action form uses adModalOtherButton, and Open hides
  // whichever one is not in use.
  CustomButtonModel adModalClaimButton;
  CustomButtonModel adModalOtherButton;
  bool firstOpen = false;

  static void RegisterFields(engine::FieldTable<AdModalModel>& t) {
    // The strings are what scene files refer to. Renaming a member is free, but changing its
    // string breaks the link to existing files.
    t.Field("adModalContainer", &AdModalModel::adModalContainer)
        .Field("adModalWrapper", &AdModalModel::adModalWrapper)
        .Field("adModalImage", &AdModalModel::adModalImage)
        .Field("adModalTıtle", &AdModalModel::adModalTıtle)
        .Field("adModalDefinition", &AdModalModel::adModalDefinition)
        .Field("adModalNoThanksButton", &AdModalModel::adModalNoThanksButton)
        .Field("adModalClaimButton", &AdModalModel::adModalClaimButton)
        .Field("adModalOtherButton", &AdModalModel::adModalOtherButton)
        .Field("firstOpen", &AdModalModel::firstOpen);
  }
};

}  // namespace pizzeria

/*
 * Ties the settings modal's scene objects to the code that runs them; UIManager fills and connects
 * them through these handles.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/SettingsModalItemModel.h"

namespace pizzeria {

// The settings modal: the three switches, the privacy-policy and achievements
// buttons and the data version text.
struct SettingsModalModel {
  // Switched on and off to show or hide the whole modal.
  engine::Handle<engine::GameObject> wrapper;
  engine::Handle<engine::Text> title;
  std::string titleLocalizationKey;
  engine::Handle<engine::Button> privacyPolicyButton;
  // Its object is shown only while the player is signed in to the games platform.
  engine::Handle<engine::Button> achievementsButton;
  engine::Handle<engine::Text> versionText;
  // Each entry names its own option, so the code does not depend on their order.
  std::vector<SettingsModalItemModel> settingsModalItems;

  static void RegisterFields(engine::FieldTable<SettingsModalModel>& t) {
    t.Field("wrapper", &SettingsModalModel::wrapper)
        .Field("title", &SettingsModalModel::title)
        .Field("titleLocalizationKey", &SettingsModalModel::titleLocalizationKey)
        .Field("privacyPolicyButton", &SettingsModalModel::privacyPolicyButton)
        .Field("achievementsButton", &SettingsModalModel::achievementsButton)
        .Field("versionText", &SettingsModalModel::versionText)
        .Field("settingsModalItems", &SettingsModalModel::settingsModalItems);
  }
};

}  // namespace pizzeria

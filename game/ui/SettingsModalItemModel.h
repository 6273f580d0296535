#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/ui/SettingsModalOptions.h"

namespace pizzeria {

// One switch of the settings modal: a slider used as an on/off switch (1 on, 0 off)
// and the button over it that flips it.
struct SettingsModalItemModel {
  engine::Handle<engine::Text> title;
  std::string titleLocalizationKey;
  SettingsModalOptions settingOption = SettingsModalOptions::Music;
  engine::Handle<engine::Slider> slider;
  engine::Handle<engine::Button> sliderButton;

  static void RegisterFields(engine::FieldTable<SettingsModalItemModel>& t) {
    t.Field("title", &SettingsModalItemModel::title)
        .Field("titleLocalizationKey", &SettingsModalItemModel::titleLocalizationKey)
        .Field("settingOption", &SettingsModalItemModel::settingOption)
        .Field("slider", &SettingsModalItemModel::slider)
        .Field("sliderButton", &SettingsModalItemModel::sliderButton);
  }
};

}  // namespace pizzeria

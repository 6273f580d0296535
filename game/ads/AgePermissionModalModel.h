/*
 * Groups the scene handles, text keys and colours of the age dialog with the values gathered while
 * it is open. Apart from registering its fields it has no behaviour, so filling in the texts,
 * reacting to the slider and switching the button's look fall to the code that holds it.
 */
#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// The age question asked once, before the advertisement network starts. The
// confirm button looks passive (its passive colour) while the slider stands at 0.
struct AgePermissionModalModel {
  engine::Handle<engine::GameObject> Container;
  engine::Handle<engine::Text> InfoText;
  std::string InfoLocalizationKey = "PLEASE_SET_YOUR_AGE";
  engine::Handle<engine::Text> AgeText;
  engine::Handle<engine::GameObject> ConfirmButtonObject;
  engine::Handle<engine::Button> ConfirmButton;
  engine::Handle<engine::Text> ConfirmButtonText;
  engine::Handle<engine::Image> ConfirmButtonImage;
  std::string ConfirmLocalizationKey = "CONFIRM";
  // Neither colour is passed to RegisterFields, so both keep these values unless code assigns
  // them.
  engine::Color ActiveColor{0.28f, 0.73f, 0.47f, 1};
  engine::Color PassiveColor{0.55f, 0.55f, 0.55f, 1};
  engine::Handle<engine::Slider> AgeSlider;
  // Taken at run time.
  bool isEqualZero = false;
  // A float, like the slider value that AdsController::AgeChanged takes; nothing here rounds it.
  float currentAge = 0;

  // The strings are separate from the C++ names, so renaming a member leaves its registered name
  // as it was. A new scene field needs its own entry here.
  static void RegisterFields(engine::FieldTable<AgePermissionModalModel>& t) {
    t.Field("Container", &AgePermissionModalModel::Container)
        .Field("InfoText", &AgePermissionModalModel::InfoText)
        .Field("InfoLocalizationKey", &AgePermissionModalModel::InfoLocalizationKey)
        .Field("AgeText", &AgePermissionModalModel::AgeText)
        .Field("ConfirmButtonObject", &AgePermissionModalModel::ConfirmButtonObject)
        .Field("ConfirmButton", &AgePermissionModalModel::ConfirmButton)
        .Field("ConfirmButtonText", &AgePermissionModalModel::ConfirmButtonText)
        .Field("ConfirmButtonImage", &AgePermissionModalModel::ConfirmButtonImage)
        .Field("ConfirmLocalizationKey", &AgePermissionModalModel::ConfirmLocalizationKey)
        .Field("AgeSlider", &AgePermissionModalModel::AgeSlider);
  }
};

}  // namespace pizzeria

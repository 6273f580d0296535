#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/scene/FieldRegistry.h"
#include "game/vocabulary/TutorialCheckTarget.h"
#include "game/vocabulary/TutorialOptions.h"

namespace pizzeria {

// One station of an unlock phase, or one step of a tutorial phase.
struct StationModel {
  // Made active when its unlock phase is activated.
  engine::Handle<engine::GameObject> StationObject;
  // The player is guided here: arrow, camera focus and caption.
  bool IsTutorialActive = false;
  TutorialOptions tutorialOption = TutorialOptions::None;
  // Where the guidance points; also names the one pad that stays usable while the
  // other upgrades are locked.
  engine::Handle<engine::Transform> CenterOfStation;
  // The localization key of the caption under the guidance arrow.
  std::string AliasForTutorialText;
  // Activating this station also switches on the level's bonus pickups.
  bool setActiveBonuses = false;
  // A step completes on putting the watched item down (or collecting money) when
  // set, on picking it up (or a sale) when not.
  bool isSetObject = false;
  pizzeria::TutorialCheckTarget TutorialCheckTarget = pizzeria::TutorialCheckTarget::Character;
  // While this station is the guidance target, every other upgrade pad ignores the player.
  bool lockOtherUpgrades = false;

  static void RegisterFields(engine::FieldTable<StationModel>& t) {
    t.Field("StationObject", &StationModel::StationObject)
        .Field("IsTutorialActive", &StationModel::IsTutorialActive)
        .Field("tutorialOption", &StationModel::tutorialOption)
        .Field("CenterOfStation", &StationModel::CenterOfStation)
        .Field("AliasForTutorialText", &StationModel::AliasForTutorialText)
        .Field("setActiveBonuses", &StationModel::setActiveBonuses)
        .Field("isSetObject", &StationModel::isSetObject)
        .Field("TutorialCheckTarget", &StationModel::TutorialCheckTarget)
        .Field("lockOtherUpgrades", &StationModel::lockOtherUpgrades);
  }
};

}  // namespace pizzeria

/*
 * Holds the handles to the widgets of one modal that is refilled for whichever shop was tapped,
 * and registers them by name as scene fields.
 */
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// The information modal of one shop on the level map: logo, name, progress pips
// (the four children of levelProgressWrapper) and the enter button.
struct LevelMapInfoModalModel {
  engine::Handle<engine::GameObject> wrapper;
  engine::Handle<engine::Image> shopLogo;
  engine::Handle<engine::Text> title;
  // LevelMap::InfoModalHandler lights the children in their order, one per 25 percent, so that
  // order must run from the lowest pip to the highest.
  engine::Handle<engine::GameObject> levelProgressWrapper;
  engine::Handle<engine::Text> levelProgressText;
  engine::Handle<engine::GameObject> passiveIncomeWrapper;
  // Its object is switched off for a shop whose scene does not exist.
  engine::Handle<engine::Button> enterButton;
  engine::Handle<engine::Button> adButton;

  // The strings are the registered field names, separate from the member names, so renaming a
  // member alone does not change them.
  static void RegisterFields(engine::FieldTable<LevelMapInfoModalModel>& t) {
    t.Field("wrapper", &LevelMapInfoModalModel::wrapper)
        .Field("shopLogo", &LevelMapInfoModalModel::shopLogo)
        .Field("title", &LevelMapInfoModalModel::title)
        .Field("levelProgressWrapper", &LevelMapInfoModalModel::levelProgressWrapper)
        .Field("levelProgressText", &LevelMapInfoModalModel::levelProgressText)
        .Field("passiveIncomeWrapper", &LevelMapInfoModalModel::passiveIncomeWrapper)
        .Field("enterButton", &LevelMapInfoModalModel::enterButton)
        .Field("adButton", &LevelMapInfoModalModel::adButton);
  }
};

}  // namespace pizzeria

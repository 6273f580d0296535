#pragma once

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace pizzeria {

// One shop on the level map. levelLogo is a sprite path; the animator has the bool
// "isBlop", the attention animation of a shop that is open but not yet entered.
struct LevelMapItemModel {
  std::string levelName;
  std::string levelLogo;
  engine::Handle<engine::GameObject> LevelMapItem;
  engine::Handle<engine::Text> levelText;
  engine::Handle<engine::Button> levelTitleButton;
  engine::Handle<engine::Button> levelStateButton;
  engine::Handle<engine::Animator> levelItemAnimator;

  static void RegisterFields(engine::FieldTable<LevelMapItemModel>& t) {
    t.Field("levelName", &LevelMapItemModel::levelName)
        .Field("levelLogo", &LevelMapItemModel::levelLogo)
        .Field("LevelMapItem", &LevelMapItemModel::LevelMapItem)
        .Field("levelText", &LevelMapItemModel::levelText)
        .Field("levelTitleButton", &LevelMapItemModel::levelTitleButton)
        .Field("levelStateButton", &LevelMapItemModel::levelStateButton)
        .Field("levelItemAnimator", &LevelMapItemModel::levelItemAnimator);
  }
};

}  // namespace pizzeria

/*
 * Groups the handles of the level map screen with its list of shop items, and registers them as
 * scene fields.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "engine/ui/Text.h"
#include "game/ui/LevelMapItemModel.h"

namespace pizzeria {

// The level map screen; its items are in shop order, "level-1" first.
struct LevelMapScreenModel {
  engine::Handle<engine::GameObject> wrapper;
  engine::Handle<engine::GameObject> contentWrapper;
  engine::Handle<engine::Text> title;
  std::string titleLocalizationKey;
  // LevelMap::ScreenHandler stops at the first locked shop that follows an open one, so an item
  // out of order could end the walk too early.
  std::vector<LevelMapItemModel> levelItems;

  static void RegisterFields(engine::FieldTable<LevelMapScreenModel>& t) {
    t.Field("wrapper", &LevelMapScreenModel::wrapper)
        .Field("contentWrapper", &LevelMapScreenModel::contentWrapper)
        .Field("title", &LevelMapScreenModel::title)
        .Field("titleLocalizationKey", &LevelMapScreenModel::titleLocalizationKey)
        .Field("levelItems", &LevelMapScreenModel::levelItems);
  }
};

}  // namespace pizzeria

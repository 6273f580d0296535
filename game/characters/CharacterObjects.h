#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldRegistry.h"
#include "game/characters/CharacterType.h"

namespace pizzeria {

// The scene objects shown only in one character mode (body models, the jetpack,
// the phone handset).
struct CharacterObjects {
  pizzeria::CharacterType CharacterType = pizzeria::CharacterType::Normal;
  std::vector<engine::Handle<engine::GameObject>> ModeObjects;

  static void RegisterFields(engine::FieldTable<CharacterObjects>& t) {
    t.Field("CharacterType", &CharacterObjects::CharacterType).Field("ModeObjects", &CharacterObjects::ModeObjects);
  }
};

}  // namespace pizzeria

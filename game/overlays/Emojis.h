#pragma once

#include <string>
#include <vector>

#include "engine/scene/FieldRegistry.h"
#include "game/overlays/EmojiType.h"

namespace pizzeria {

// The pictures of one mood, one of which is picked each time it is shown.
struct Emojis {
  EmojiType emojiType = EmojiType::Happy;
  std::vector<std::string> emojiImageSprites;

  static void RegisterFields(engine::FieldTable<Emojis>& t) {
    t.Field("emojiType", &Emojis::emojiType).Field("emojiImageSprites", &Emojis::emojiImageSprites);
  }
};

}  // namespace pizzeria

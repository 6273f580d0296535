#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace pizzeria {

// An emoji on the screen: whose it is, its element, and when it goes.
struct ActiveEmojis {
  engine::Handle<engine::GameObject> targetHandler;
  engine::Handle<engine::GameObject> emojiHandler;
  // Game time in seconds when it was shown or last refreshed.
  float startTime = 0;
  float duration = 0;
};

}  // namespace pizzeria

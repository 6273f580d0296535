#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/overlays/OverlayType.h"

namespace pizzeria {

// A bubble on the screen: whose it is, its element, its kind, and when it goes.
struct ActiveProductImages {
  engine::Handle<engine::GameObject> targetHandler;
  engine::Handle<engine::GameObject> overlayHandler;
  // Game time in seconds when it was shown or last refreshed.
  float startTime = 0;
  float duration = 0;
  OverlayType overlayType = OverlayType::Normal;
};

}  // namespace pizzeria

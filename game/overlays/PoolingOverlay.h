#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/overlays/OverlayType.h"

namespace pizzeria {

// An idle overlay element (a bubble or an emoji), kept for the next one of its kind.
struct PoolingOverlay {
  engine::Handle<engine::GameObject> overlayHandler;
  OverlayType overlayType = OverlayType::Normal;
};

}  // namespace pizzeria

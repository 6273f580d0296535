#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "game/overlays/OverlayType.h"

namespace pizzeria {

// An idle bubble element, kept for the next bubble of its kind.
struct PoolingOverlay {
  engine::Handle<engine::GameObject> overlayHandler;
  OverlayType overlayType = OverlayType::Normal;
};

}  // namespace pizzeria

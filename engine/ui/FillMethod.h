#pragma once

#include "engine/scene/FieldRegistry.h"

namespace engine {

// How much of a picture is drawn when it is only partly filled (a progress bar, a
// countdown ring). None draws the whole picture whatever the fill amount says.
enum class FillMethod : int { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

}  // namespace engine

ENGINE_ENUM_VALUES(engine::FillMethod, 0, 1, 2, 3)

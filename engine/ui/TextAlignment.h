#pragma once

#include "engine/scene/FieldRegistry.h"

namespace engine {

// Where the lines of a label sit inside its rectangle.
enum class TextAlignment : int {
  TopLeft = 0,
  Top = 1,
  TopRight = 2,
  Left = 3,
  Center = 4,
  Right = 5,
  BottomLeft = 6,
  Bottom = 7,
  BottomRight = 8,
};

}  // namespace engine

ENGINE_ENUM_VALUES(engine::TextAlignment, 0, 1, 2, 3, 4, 5, 6, 7, 8)

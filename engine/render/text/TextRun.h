#pragma once

#include <string>

#include "engine/render/text/Script.h"

namespace engine {

// A piece of one line that is shaped in one go: one direction, one script, one
// font. The characters are in reading (logical) order; the shaper lays them out
// in the run's direction.
struct TextRun {
  std::u32string text;
  int font = 0;  // index into the label's chain of fonts
  Script script = Script::Common;
  int level = 0;  // bidirectional embedding level: odd levels read right to left

  bool rightToLeft() const { return (level & 1) != 0; }
  friend bool operator==(const TextRun&, const TextRun&) = default;
};

}  // namespace engine

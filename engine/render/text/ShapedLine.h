#pragma once

#include <string>
#include <vector>

namespace engine {

// One run of a shaped line: which face draws it, in which direction and script,
// and where it sits, in pixels from the line's left edge.
struct ShapedRun {
  std::string utf8;  // reading order
  int face = -1;
  bool embolden = false;  // bold wanted but the family has no bold face
  bool rightToLeft = false;
  const char* script = "Latn";
  int x = 0;
  int width = 0;
  int ascent = 0;
  int descent = 0;  // below the baseline, positive
};

// A line laid out for drawing: its runs in visual order (left to right), its
// advance and how far it reaches above and below the baseline.
struct ShapedLine {
  std::vector<ShapedRun> runs;
  int width = 0;
  int ascent = 0;
  int descent = 0;
  int height() const { return ascent + descent; }
};

}  // namespace engine

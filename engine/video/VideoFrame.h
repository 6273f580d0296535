#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// One decoded picture of a video: RGBA rows, top row first, and when it is shown.
struct VideoFrame {
  int width = 0;
  int height = 0;
  double time = 0;  // seconds from the start of the clip
  std::vector<std::uint8_t> rgba;
};

}  // namespace engine

/*
 * Shrinks a picture step by step with a 2 x 2 box filter, Below feeding each level it gets from
 * Half into the next call: 5 x 3 gives 2 x 1, then 1 x 1.
 */
#include "engine/render/gl/MipChain.h"

#include <algorithm>
#include <cstddef>

namespace engine {

MipChain::Level MipChain::Half(int width, int height, const std::uint8_t* pixels) {
  Level level;
  level.width = std::max(1, width / 2);
  level.height = std::max(1, height / 2);
  level.pixels.resize(static_cast<size_t>(level.width) * static_cast<size_t>(level.height) * 4);
  const auto at = [&](int x, int y, int c) {
    return static_cast<unsigned>(pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4 + c]);
  };
  for (int y = 0; y < level.height; ++y) {
    const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
    for (int x = 0; x < level.width; ++x) {
      const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
      std::uint8_t* out = &level.pixels[(static_cast<size_t>(y) * static_cast<size_t>(level.width) + x) * 4];
      for (int c = 0; c < 4; ++c) {
        // Adding 2 before dividing rounds to the nearest: a sum of 2 gives 1, not 0. Four bytes of
        // 255 make 1022 / 4 = 255, so the result fits a byte.
        out[c] = static_cast<std::uint8_t>((at(x0, y0, c) + at(x1, y0, c) + at(x0, y1, c) + at(x1, y1, c) + 2) / 4);
      }
    }
  }
  return level;
}

std::vector<MipChain::Level> MipChain::Below(int width, int height, const std::uint8_t* pixels) {
  std::vector<Level> levels;
  if (width <= 0 || height <= 0 || !pixels) return levels;
  const std::uint8_t* above = pixels;
  while (width > 1 || height > 1) {
    levels.push_back(Half(width, height, above));
    width = levels.back().width;
    height = levels.back().height;
    // Half reads through this pointer before push_back can move the levels, so it is still valid
    // then.
    above = levels.back().pixels.data();
  }
  return levels;
}

}  // namespace engine

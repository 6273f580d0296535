#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// The smaller copies of a picture, made on the CPU: each level halves the one above
// it (a side of one stays one), every pixel the rounded mean of the 2 x 2 pixels it
// covers (along a side of one, of the pixel twice; the odd last row or column of a
// longer side is left out). The pixels are premultiplied, so
// plain means blend colours correctly. Making them here rather than with
// glGenerateMipmap spares the software rasteriser a blit program that it compiles
// for every kind of picture size, a tenth of a second each, in the middle of a frame.
class MipChain {
 public:
  struct Level {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // rows top first, four bytes a pixel
  };

  // Every level below the full-size picture, down to 1 x 1 (none for 1 x 1).
  static std::vector<Level> Below(int width, int height, const std::uint8_t* pixels);
  // The level that halves a picture of width x height.
  static Level Half(int width, int height, const std::uint8_t* pixels);
};

}  // namespace engine

/*
 * Checks the halving of four-channel, 8-bit pictures, from level sizes down to single bytes.
 * Pixels fills a buffer from a small function of position and channel; Below turns it into the
 * list of smaller levels, and Half makes one such step. The base picture itself is not among the
 * levels, so a 1 x 1 picture yields an empty list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/gl/MipChain.h"

using engine::MipChain;

namespace {

// Packs row by row with the four channels of a pixel adjacent, so the result holds width * height
// * 4 bytes. The plain function pointer accepts only lambdas without captures.
std::vector<std::uint8_t> Pixels(int width, int height, std::uint8_t (*value)(int x, int y, int channel)) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      for (int c = 0; c < 4; ++c) pixels.push_back(value(x, y, c));
  return pixels;
}

TEST(MipChain, LevelsHalveDownToOnePixel) {
  struct Case {
    int width, height;
    std::vector<std::pair<int, int>> sizes;
  };
  const Case cases[] = {
      {4, 4, {{2, 2}, {1, 1}}},
      {256, 74, {{128, 37}, {64, 18}, {32, 9}, {16, 4}, {8, 2}, {4, 1}, {2, 1}, {1, 1}}},
      {5, 1, {{2, 1}, {1, 1}}},
      {1, 1, {}},
  };
  for (const Case& c : cases) {
    const auto pixels = Pixels(c.width, c.height, [](int, int, int) -> std::uint8_t { return 7; });
    const auto levels = MipChain::Below(c.width, c.height, pixels.data());
    // Stops here on a mismatch, since the loop below indexes c.sizes by the level number.
    ASSERT_EQ(levels.size(), c.sizes.size()) << c.width << "x" << c.height;
    for (size_t i = 0; i < levels.size(); ++i) {
      EXPECT_EQ(levels[i].width, c.sizes[i].first);
      EXPECT_EQ(levels[i].height, c.sizes[i].second);
      ASSERT_EQ(levels[i].pixels.size(), static_cast<size_t>(levels[i].width * levels[i].height * 4));
      for (std::uint8_t v : levels[i].pixels) EXPECT_EQ(v, 7);  // a flat picture stays flat
    }
  }
  // A side of zero gives no levels, even with a null pixel pointer.
  EXPECT_TRUE(MipChain::Below(0, 3, nullptr).empty());
}

TEST(MipChain, EachPixelIsTheRoundedMeanOfTheFourItCovers) {
  // A premultiplied checkerboard of opaque red and clear pixels halves to half-clear red.
  const auto board = Pixels(4, 2, [](int x, int y, int c) -> std::uint8_t {
    const bool red = (x + y) % 2 == 0;
    return red && (c == 0 || c == 3) ? 255 : 0;
  });
  const MipChain::Level half = MipChain::Half(4, 2, board.data());
  ASSERT_EQ(half.width, 2);
  ASSERT_EQ(half.height, 1);
  // Each 2 x 2 block holds two red and two clear pixels: red and alpha are (255 + 0 + 0 + 255) / 4
  // = 127.5, rounded up to 128.
  const std::vector<std::uint8_t> expected = {128, 0, 0, 128, 128, 0, 0, 128};
  EXPECT_EQ(half.pixels, expected);
  // The odd last column is left out: 0, 100, 200 halves to 50; a side of one counts twice.
  const auto row = Pixels(3, 1, [](int x, int, int) -> std::uint8_t { return static_cast<std::uint8_t>(100 * x); });
  const MipChain::Level odd = MipChain::Half(3, 1, row.data());
  ASSERT_EQ(odd.width, 1);
  EXPECT_EQ(odd.pixels[0], 50);
}

}  // namespace

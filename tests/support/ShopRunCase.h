#pragma once

// A run of the first shop as it ships, through the game's own frame loop: the binary's
// GameApp with --headless --fast --autoplay on a fresh data folder.

#include <cstdint>
#include <filesystem>
#include <ostream>

#include "game/boot/LaunchOptions.h"

namespace testsupport {

struct ShopRunCase {
  std::uint64_t seed;
  double seconds;
};

inline void PrintTo(const ShopRunCase& c, std::ostream* out) { *out << "seed " << c.seed << ", " << c.seconds << " s"; }

// The bot plays level-1 for the case's seconds, its save in `folder`/data.
inline pizzeria::LaunchOptions AutoplayRunOptions(const ShopRunCase& c, const std::filesystem::path& folder) {
  pizzeria::LaunchOptions options;
  options.dataDir = (folder / "data").string();
  options.assetsDir = PIZZERIA_SOURCE_ASSETS;
  options.headless = true;
  options.fast = true;
  options.seconds = c.seconds;
  options.seed = c.seed;
  options.scene = "level-1";
  options.autoplay = true;
  return options;
}

}  // namespace testsupport

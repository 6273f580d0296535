// Checks a screenshot of the game: that it is as big as expected, that it is not
// blank, and that given regions hold ink (text or pictures standing out from
// the region's own background), optionally on one side of the region.
//
//   pizzeria-shot-check FILE.png --size W H [--region NAME X Y W H [left|right]]...
//
// Regions are pixels from the top-left corner. Exit status 0 when every check
// passes; each failure is printed on its own line.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Holds the numbers as given on the command line; HoldsInk clips them to the picture.
struct Region {
  std::string name;
  int x = 0, y = 0, width = 0, height = 0;
  std::string side;  // "", "left" or "right": where the ink must lie
};

// Pixels are packed as red, green, blue, row by row from the top with no padding between rows.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgb;
  // Does no bounds check. In a picture 100 wide, pixel (2, 1) starts at byte (100 + 2) * 3 = 306.
  const std::uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A pixel counts as ink when it stands this far (in its strongest channel) from the
// region's most common colour.
constexpr int kInkDistance = 64;
// The least share of a region's pixels that must be ink: 60 pixels in a region of 100 x 40.
constexpr double kLeastInk = 0.015;

bool Load(const char* path, Picture& out) {
  SDL_Surface* loaded = IMG_Load(path);
  if (!loaded) {
    std::printf("FAIL: %s cannot be read: %s\n", path, IMG_GetError());
    return false;
  }
  // Whatever format the file had, the bytes come out in the order r, g, b that Picture expects.
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(loaded);
  if (!rgb) return false;
  out.width = rgb->w;
  out.height = rgb->h;
  out.rgb.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
  // Copied row by row because SDL's pitch may be longer than width * 3.
  for (int y = 0; y < rgb->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgb->pixels) + static_cast<size_t>(y) * rgb->pitch;
    std::copy_n(row, static_cast<size_t>(rgb->w) * 3, &out.rgb[static_cast<size_t>(y) * rgb->w * 3]);
  }
  SDL_FreeSurface(rgb);
  return true;
}

// Keeps the top 4 bits of each channel, so near shades count as one colour: (255, 128, 16) gives
// 0xF81.
int Quantized(const std::uint8_t* p) { return (p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4); }

// Wants both many colours and a spread of brightness: a half black, half white picture has a large
// deviation but only 2 colours, and fails.
bool NotBlank(const Picture& picture) {
  std::set<int> colours;
  double sum = 0, squares = 0;
  const double count = static_cast<double>(picture.width) * picture.height;
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint8_t* p = picture.at(x, y);
      colours.insert(Quantized(p));
      const double luminance = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
      sum += luminance;
      squares += luminance * luminance;
    }
  }
  const double mean = sum / count;
  // Mean of the squares less the square of the mean. Rounding can push this slightly below 0,
  // where sqrt would give NaN, and NaN < 12 is false.
  const double deviation = std::sqrt(std::max(0.0, squares / count - mean * mean));
  if (colours.size() < 24 || deviation < 12) {
    std::printf("FAIL: the screenshot is blank (%zu colours, luminance deviation %.1f)\n", colours.size(), deviation);
    return false;
  }
  std::printf("ok: not blank (%zu colours, luminance deviation %.1f)\n", colours.size(), deviation);
  return true;
}

// Takes the region's most common quantized colour as its background, counts the pixels far from
// it, and compares their mean x with the region's middle when a side is wanted.
bool HoldsInk(const Picture& picture, const Region& region) {
  // The end is exclusive. In a picture 600 wide, x 580 with width 40 becomes 580 to 600, and the
  // share below is taken of that clipped area.
  const int x0 = std::clamp(region.x, 0, picture.width), x1 = std::clamp(region.x + region.width, 0, picture.width);
  const int y0 = std::clamp(region.y, 0, picture.height), y1 = std::clamp(region.y + region.height, 0, picture.height);
  if (x1 <= x0 || y1 <= y0) {
    std::printf("FAIL: region %s lies outside the screenshot\n", region.name.c_str());
    return false;
  }
  std::map<int, int> counts;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) ++counts[Quantized(picture.at(x, y))];
  }
  const int background =
      std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
  // Back to 0..255 at the middle of each 16-wide step: 15 becomes 248, so pure white is only 7
  // away from its own background.
  const int br = ((background >> 8) & 15) * 16 + 8, bg = ((background >> 4) & 15) * 16 + 8,
            bb = (background & 15) * 16 + 8;
  long ink = 0;
  double centre = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const std::uint8_t* p = picture.at(x, y);
      const int distance = std::max({std::abs(p[0] - br), std::abs(p[1] - bg), std::abs(p[2] - bb)});
      if (distance >= kInkDistance) {
        ++ink;
        centre += x;
      }
    }
  }
  const double area = static_cast<double>(x1 - x0) * (y1 - y0);
  const double share = ink / area;
  // Past this point ink is above 0, which the division for inkCentre relies on.
  if (share < kLeastInk) {
    std::printf("FAIL: region %s holds no ink (%.2f %% of its pixels)\n", region.name.c_str(), share * 100);
    return false;
  }
  const double middle = (x0 + x1) / 2.0;
  const double inkCentre = centre / static_cast<double>(ink);
  // Only the average position counts, so some ink may cross the middle. A centre exactly on the
  // middle fails for either side, and an empty side skips the test.
  if ((region.side == "right" && inkCentre <= middle) || (region.side == "left" && inkCentre >= middle)) {
    std::printf("FAIL: region %s has its ink on the wrong side (centre at x %.0f, middle %.0f, wanted %s)\n",
                region.name.c_str(), inkCentre, middle, region.side.c_str());
    return false;
  }
  std::printf("ok: region %s holds ink (%.1f %%, centre at x %.0f)\n", region.name.c_str(), share * 100, inkCentre);
  return true;
}

// Status 2 sets a wrong command line apart from a failed check, which gives 1.
int Usage() {
  std::printf("Usage: pizzeria-shot-check FILE.png --size W H [--region NAME X Y W H [left|right]]...\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  int width = 0, height = 0;
  std::vector<Region> regions;
  for (int i = 2; i < argc; ++i) {
    const std::string option = argv[i];
    // The bound makes sure both values are there; an option cut short falls through to Usage.
    if (option == "--size" && i + 2 < argc) {
      width = std::atoi(argv[i + 1]);
      height = std::atoi(argv[i + 2]);
      i += 2;
    } else if (option == "--region" && i + 5 < argc) {
      Region region{
          argv[i + 1], std::atoi(argv[i + 2]), std::atoi(argv[i + 3]), std::atoi(argv[i + 4]), std::atoi(argv[i + 5]),
          ""};
      i += 5;
      // The side is optional, so the next argument is taken only if it is one of the two words;
      // otherwise the loop reads it as an option.
      if (i + 1 < argc && (std::string(argv[i + 1]) == "left" || std::string(argv[i + 1]) == "right")) {
        region.side = argv[++i];
      }
      regions.push_back(region);
    } else {
      return Usage();
    }
  }
  Picture picture;
  if (!Load(argv[1], picture)) return 1;
  bool passed = true;
  // Without --size the width stays 0 and the size is not compared.
  if (width > 0 && (picture.width != width || picture.height != height)) {
    std::printf("FAIL: the screenshot is %d x %d, not %d x %d\n", picture.width, picture.height, width, height);
    passed = false;
  }
  // The check stands left of && so that it runs, and prints its result, even after an earlier
  // failure.
  passed = NotBlank(picture) && passed;
  for (const Region& region : regions) passed = HoldsInk(picture, region) && passed;
  return passed ? 0 : 1;
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A picture of the game screen: RGBA, four bytes a pixel, top row first.
struct ScreenImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;

  bool empty() const { return width <= 0 || height <= 0; }
  // Writes a PNG file; false with the reason when it cannot.
  bool SavePng(const std::string& path, std::string& error) const;
};

}  // namespace engine

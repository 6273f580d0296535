#pragma once

#include <string>

namespace engine {

// One face of a font file: collections (.ttc) hold several, told apart by index.
struct FontFace {
  std::string path;
  int index = 0;

  bool empty() const { return path.empty(); }
  friend bool operator==(const FontFace&, const FontFace&) = default;
};

}  // namespace engine

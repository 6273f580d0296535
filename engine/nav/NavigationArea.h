#pragma once

#include <string>

namespace engine {

// A kind of walkable ground; its index is its place in the settings' list and
// `1 << index` its bit in an area mask.
struct NavigationArea {
  std::string name;
  float cost = 1;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Which colliders a query considers: those on a layer of the mask, tagged
// `tag` when a tag is given, and triggers only when `hitTriggers` is set.
struct RaycastFilter {
  std::uint32_t layerMask = 0xffffffffu;
  std::string_view tag;
  bool hitTriggers = true;
};

}  // namespace engine

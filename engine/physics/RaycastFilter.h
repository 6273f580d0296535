#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

class GameObject;

// Which colliders a query considers: those on a layer of the mask, tagged
// `tag` when a tag is given, triggers only when `hitTriggers` is set, and none
// on `ignore` or under it (a character looking past its own body).
struct RaycastFilter {
  std::uint32_t layerMask = 0xffffffffu;
  std::string_view tag;
  bool hitTriggers = true;
  const GameObject* ignore = nullptr;
};

}  // namespace engine

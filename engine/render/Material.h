#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/scene/FieldRegistry.h"

namespace engine {

// How a surface looks: its colour (alpha below 1 draws it see-through) and the light
// it gives off by itself (black for none). Scene files write materials where they
// are used, so a renderer and a component that swaps looks (a floor mark lit while
// someone stands on it) each hold their own copy; the name is for people and logs.
struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};

  bool transparent() const { return color.a < 1.0f; }

  friend bool operator==(const Material&, const Material&) = default;

  static void RegisterFields(FieldTable<Material>& t);
};

}  // namespace engine

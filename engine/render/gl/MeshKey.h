#pragma once

#include <cstddef>
#include <functional>

#include "engine/render/PrimitiveGeometry.h"

namespace engine {

// Which unit mesh draws a primitive. Most shapes are one mesh stretched to any
// size; a capsule's round ends, a torus's tube and a rounded box's corners keep
// their roundness only when the mesh is made for the shape's proportions, which
// are part of the key (rounded to a hundredth, so that near-equal shapes share).
struct MeshKey {
  PrimitiveShape shape = PrimitiveShape::Box;
  int a = 0, b = 0, c = 0;  // proportions, in hundredths
  int detail = 0;           // how finely round shapes are cut: 0 to 2; 0 for flat-sided shapes

  static constexpr int kFinest = 2;
  // The mesh of a primitive at a level of detail.
  static MeshKey For(const PrimitiveGeometry& geometry, int detail = kFinest);
  // The level of detail for a shape that reaches this many pixels from its middle.
  static int DetailFor(float pixelRadius);
  // The proportions as fractions again.
  float fa() const { return static_cast<float>(a) / 100.0f; }
  float fb() const { return static_cast<float>(b) / 100.0f; }
  float fc() const { return static_cast<float>(c) / 100.0f; }

  friend bool operator==(const MeshKey&, const MeshKey&) = default;
};

struct MeshKeyHash {
  size_t operator()(const MeshKey& key) const {
    return (static_cast<size_t>(key.shape) * 1000003u) ^ (static_cast<size_t>(key.a) * 7919u) ^
           (static_cast<size_t>(key.b) * 104729u) ^ (static_cast<size_t>(key.c) * 1299709u) ^
           (static_cast<size_t>(key.detail) * 15485863u);
  }
};

}  // namespace engine

#pragma once

#include "engine/render/gl/MeshData.h"
#include "engine/render/gl/MeshKey.h"

namespace engine {

// Builds the unit mesh of a primitive: the shape filling the box from -0.5 to 0.5
// on every axis, standing along y, which an instance stretches to its size. Flat
// faces get flat normals, round ones smooth normals. A quad and a plane have no
// thickness, so they get both sides.
class ShapeMeshBuilder {
 public:
  // Round shapes are cut more finely at higher levels of detail (MeshKey::detail).
  static MeshData Build(const MeshKey& key);

  static constexpr int kDetailLevels = 3;
};

}  // namespace engine

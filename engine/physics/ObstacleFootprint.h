#pragma once

#include <vector>

#include "engine/physics/FloorBounds.h"
#include "engine/physics/FloorShape.h"

namespace engine {

// A solid collider that the navigation mesh keeps agents out of, in world space:
// its outline on the floor and the heights it covers.
struct ObstacleFootprint {
  std::vector<FloorShape> shapes;
  FloorBounds bounds;
  float bottom = 0;
  float top = 0;
};

}  // namespace engine

#pragma once

#include <string>

namespace engine {

// One kind of walker the navigation mesh is built for. Its id is its place in
// the settings' list.
struct AgentTypeSettings {
  int agentTypeID = 0;
  std::string name = "Humanoid";
  float agentRadius = 0.3f;  // kept from walls and obstacles
  float agentHeight = 2.0f;  // clearance needed under anything overhead
  float agentClimb = 0.4f;   // steps it can walk up
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
};

}  // namespace engine

#pragma once

namespace engine {

// Which mesh a query searches (the agent type's) and which areas count.
struct NavMeshQueryFilter {
  int agentTypeID = 0;
  int areaMask = -1;
};

}  // namespace engine

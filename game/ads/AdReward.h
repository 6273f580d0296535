#pragma once

#include <string>

namespace pizzeria {

// The reward of a rewarded advertisement watched to its end, as the network reports it.
struct AdReward {
  std::string type;
  double amount = 0;
};

}  // namespace pizzeria

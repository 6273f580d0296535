#pragma once

#include <string>
#include <string_view>

namespace engine {

// Where an animator is: its state, how many clip lengths into it (past 1 once a
// clip that does not loop has ended; counting on through the loops of one that does),
// and the clip's length in seconds.
struct AnimatorStateInfo {
  std::string name;
  float normalizedTime = 0;
  float length = 0;
  bool loop = false;

  bool IsName(std::string_view state) const { return name == state; }
};

}  // namespace engine

#pragma once

namespace pizzeria {

// One launched rating flow as the review service reports it: finished once the
// player answered or the flow failed; `stars` is 0 when the player declined.
struct ReviewFlow {
  bool finished = false;
  bool error = false;
  int stars = 0;
};

}  // namespace pizzeria
